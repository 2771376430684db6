/*
 * Turns a failed NF-e send into the messages the user sees. OrientaErroNFe runs a chain of
 * independent tests on the error text, so one error can show several messages before the switch on
 * the status and the final fallback. Transport failures are put into words by
 * MostraFalhaTransporte, registration errors come from the shared table through
 * OrientacoesCadastroNFe, and queries that write are handed to AposTransacao. The fragment list
 * and the early returns decide whether the raw error text still appears at the end, so a new
 * guidance step has to be matched with them.
 */
#include "fiscal/issuing/orientacao_nfe.h"

#include "fiscal/issuing/desfecho_nfe.h"
#include "fiscal/issuing/orientacao_cadastro.h"
#include "fiscal/webservices/causa_falha_transmissao.h"
#include "shared/routines/messages/after_transaction.h"
#include "shared/routines/messages/messages.h"

namespace tavil::fiscal {

using platform::MessageKind;
using shared::MostraMensagem;

namespace {

// The article cases of OrientaErroNFe (1308, 1276 and 1393) all go through here, so they pass the
// same last argument to OrientaComArtigo.
void perguntaArtigo(const QString &m, int artigo)
{
    OrientaComArtigo(m, artigo, QString());
}

// Shown for status 600 in place of the error text, since that branch returns before the raw text
// is reached. "\r" breaks the lines, as in the other messages here.
const QString kCSOSN = QStringLiteral(
    "Rejeição: CSOSN incompatível na operação com Não Contribuinte. Operação com Não Contribuinte "
    "(indIEDest=9) "
    "e CSOSN difere da relação abaixo:\r\r - 102-Tributação SN sem permissão de crédito;\r - 103-Tributação "
    "SN, "
    "com isenção p/ faixa de rec. bruta;\r - 300-Imune;\r - 400-Não tributada pelo Simples Nacional;\r - "
    "500-ICMS cobrado anteriormente por ST ou por antecipação.\r\rVerifique o CSOSN informado nos itens da "
    "nota");
// The counterpart of kCSOSN for status 508, listing CST codes instead of CSOSN ones.
const QString kCST = QStringLiteral(
    "Rejeição: CST incompatível na operação com Não Contribuinte. Operação com Não Contribuinte "
    "(indIEDest=9) e "
    "CST difere da relação abaixo:\r\r- 00-Tributada integralmente;\r- 20-Com redução da Base de Cálculo;\r- "
    "40-Isenta;\r- 41-Não tributada;\r- 60-ICMS cobrado anteriormente por substituição tributária;\r- "
    "61-Tributação monofásica sobre combustíveis cobrada anteriormente;\r\rVerifique o CST informado nos "
    "itens "
    "da nota.");

// Fragments that mean the error was explained already. The series-range error of contingency is not
// among them: nothing else explains it.
const QStringList &fragmentosExplicados()
{
    // Matching is by case-sensitive substring, so a short entry such as "UF" also matches inside a
    // longer word. A match ends OrientaErroNFe without the raw error text: a fragment added here
    // with no earlier message of its own would leave the user with nothing on screen. The list is
    // built on the first call and then reused by reference.
    static const QStringList l = {QStringLiteral("tempo limite da operação"),
                                  QStringLiteral("Inoperante"),
                                  QStringLiteral("Certificado Digital não encontrado!"),
                                  QStringLiteral("Duplicidade de NF-e"),
                                  QStringLiteral("canais seguros"),
                                  QStringLiteral("secure channel"),
                                  QStringLiteral("cMun"),
                                  QStringLiteral("fone"),
                                  QStringLiteral("nro"),
                                  QStringLiteral("xLgr"),
                                  QStringLiteral("xBairro"),
                                  QStringLiteral("cUF"),
                                  QStringLiteral("cMunFG"),
                                  QStringLiteral("CNPJ"),
                                  QStringLiteral("xNome"),
                                  QStringLiteral("IE"),
                                  QStringLiteral("IM"),
                                  QStringLiteral("CNAE"),
                                  QStringLiteral("CPF"),
                                  QStringLiteral("UF"),
                                  QStringLiteral("cEAN"),
                                  QStringLiteral("xProd"),
                                  QStringLiteral("NCM"),
                                  QStringLiteral("CFOP"),
                                  QStringLiteral("uCom"),
                                  QStringLiteral("qCom"),
                                  QStringLiteral("vBC"),
                                  QStringLiteral("pICMS"),
                                  QStringLiteral("pMVAST"),
                                  QStringLiteral("cProdANVISA"),
                                  QStringLiteral("pRedBCST"),
                                  QStringLiteral("modFrete"),
                                  QStringLiteral("placa"),
                                  QStringLiteral("qVol")};
    return l;
}

} // namespace

// Maps the NF-e context to the request of the shared table. Only the text, the foreign flag and
// the product lookup go across; the status and the query callbacks stay behind, so the guidance
// found here does not depend on the status.
QStringList OrientacoesCadastroNFe(const TContextoOrientacaoNFe &c)
{
    TPedidoOrientacao pedido;
    // Selects the NF-e form of the texts, with "\r" between lines, which is what the message box
    // calls in OrientaErroNFe rely on.
    pedido.documento = DocumentoOrientacao::NFe;
    pedido.mensagem = c.mensagem;
    pedido.estrangeiro = c.estrangeiro;
    pedido.produtoDoItem = c.produtoDoItem;
    return OrientacoesCadastro(pedido);
}

namespace {

// A transport failure in words, with what to do, before the system's own text; false for any other error.
bool MostraFalhaTransporte(const QString &m)
{
    // An empty cause means that the text is not a known transport failure. Nothing has been shown
    // at that point, so the caller is free to go on with its own message.
    const QString causa = CausaFalhaTransmissao(m);
    if (causa.isEmpty())
        return false;
    // The cause is set inside a sentence, between the opening words and the full stop, and the
    // system's own text goes last, trimmed, so that support can still read it.
    MostraMensagem(QStringLiteral("Não foi possível transmitir a NF-e: ") + causa +
                       QStringLiteral(".\rA nota ficou pendente de transmissão.\r\rO que fazer: verifique a "
                                      "conexão desta estação com a internet e transmita a nota novamente."
                                      "\r\rMensagem do sistema:\r") +
                       m.trimmed(),
                   MessageKind::Error);
    return true;
}

} // namespace

// The order of the steps matters: the transport test can end the function at once, the middle
// tests add messages without returning, and the closing part runs last because it has to know
// whether something was already explained. The callbacks in the context may be empty and are
// tested before they are called, as an empty std::function throws when invoked.
void OrientaErroNFe(const TContextoOrientacaoNFe &c)
{
    const QString &m = c.mensagem;
    // A time-out is told by its own guidance (the service layer calls every unanswered service inoperative);
    // a service found inoperative by a transport failure is told in words, with what to do.
    if (m.contains(QStringLiteral("Inoperante")) && !m.contains(QStringLiteral("tempo limite da operação"))) {
        // Returning here skips the later guidance, so a transport failure gives one message only.
        if (MostraFalhaTransporte(m))
            return;
        // The flow continues after this message, but the text is not repeated at the end because
        // "Inoperante" is among the explained fragments.
        MostraMensagem(m, MessageKind::Error);
    }
    if (m.contains(QStringLiteral("tempo limite da operação")))
        MostraMensagem(m +
                           QStringLiteral("\r\rSistema sem resposta dos servidores da Sefaz.\r"
                                          "- Verifique sua conexão de internet.\r"
                                          "- Verifique se os servidores da Sefaz estão ativos:\r") +
                           EnderecoDisponibilidadeSefaz() +
                           QStringLiteral("\r- Tente novamente mais tarde.\r"),
                       MessageKind::Information);
    // No return follows: this text is also an explained fragment, which keeps the closing part
    // from showing it again.
    if (m.contains(QStringLiteral("Certificado Digital não encontrado!")))
        MostraMensagem(
            m + QStringLiteral("\rVerifique se o mesmo foi corretamente instalado e/ou encontra-se "
                               "conectado em seu computador"),
            MessageKind::Error);
    if (m.contains(QStringLiteral("Duplicidade de NF-e"))) {
        // The longer text has to be tested first, because it also contains the plain "Duplicidade
        // de NF-e" and would otherwise fall into the branches that query the situation.
        if (m.contains(QStringLiteral("Duplicidade de NF-e, com diferenca na Chave de Acesso")))
            MostraMensagem(
                m + QStringLiteral("\r\rNota fiscal já consta na base de dados da SEFAZ com outra chave "
                                   "de acesso, provavelmente emitida em outro mês.\r- Verifique com seu "
                                   "contador\r"),
                MessageKind::Information);
        else if (c.status == 204 && c.consultaSituacao)
            // The authority holds this very document (an earlier answer lost): its situation is taken
            // without asking, once the transaction ended (the query writes in its own).
            shared::AposTransacao([consulta = c.consultaSituacao] { consulta(); });
        else
            // The query writes in its own transaction: asked once the ended.
            shared::AposTransacao([m, consulta = c.consultaSituacao] {
                // The text and the query are captured by value because `m` is only a reference
                // into the caller's context, which may be gone when the callback runs. The query
                // runs only on Yes and only if one was supplied.
                if (shared::CaixaMensagem(m + QStringLiteral("\rNota fiscal já consta na base de dados da "
                                                             "SEFAZ.\r\rDeseja consultar a NFe?"),
                                          QStringLiteral("Consultar NFe"),
                                          platform::MbYesNo | platform::MbIconQuestion) ==
                        platform::AnswerYes &&
                    consulta)
                    consulta();
            });
    }
    if (m.contains(QStringLiteral("canais seguros")) || m.contains(QStringLiteral("secure channel")))
        OrientaCanalSeguroNFe(m);
    // The uppercase copy catches other letter cases, for example "erro interno: 12031", which the
    // exact comparisons would miss.
    const QString maiusculas = m.toUpper();
    if (m.contains(QStringLiteral("Erro Interno:0")) || m.contains(QStringLiteral("Erro Interno: 0")) ||
        maiusculas.contains(QStringLiteral("ERRO INTERNO: 0")) ||
        maiusculas.contains(QStringLiteral("ERRO INTERNO: 12031"))) {
        // A text that names the supplied certificate goes straight to its article, without the
        // cost of a service-status query.
        if (m.contains(QStringLiteral("certificado fornecido"))) {
            perguntaArtigo(m, 1308);
        } else {
            // With no callback the status is 0, which takes the same path as an answer other than
            // 107: the window with the availability address and the two support articles.
            const int status = c.statusServico ? c.statusServico() : 0;
            if (status == 107)
                perguntaArtigo(m, 1276);
            else
                MostraJanelaInformacoes(
                    QStringLiteral(
                        "Atenção verifique a disponibilidade dos servidores da Sefaz através do link "
                        "abaixo:\r\n") +
                        EnderecoDisponibilidadeSefaz() +
                        QStringLiteral(
                            "\r\nCaso seu estado estiver indisponível tente novamente emitir a NFe em 30 "
                            "minutos.\r\n\r\nEm caso de dúvidas acesse o artigos no link's abaixo:\r\n") +
                        EnderecoArtigoSuporte(175) + QStringLiteral("\r\n") + EnderecoArtigoSuporte(1276),
                    m);
        }
    }
    // Both spellings are tested because the comparison distinguishes "nao" from "não".
    if (m.contains(QStringLiteral("como MVA e nao informado o campo pMVAST")) ||
        m.contains(QStringLiteral("como MVA e não informado o campo pMVAST")))
        perguntaArtigo(m, 1393);
    // One message box per matching row of the table, so a text that holds two fragments shows two
    // boxes, in the table's order.
    for (const QString &texto : OrientacoesCadastroNFe(c))
        MostraMensagem(texto, MessageKind::Information);
    if (c.status == 868)
        MostraMensagem(
            m + QStringLiteral("\rAcesse a NFe e remova as informações de Placa e UF da transportadora.\r"
                               "Sua UF não permite a presença dessas informações."),
            MessageKind::Information);

    // Closing message by status.
    switch (c.status) {
    // These statuses have closing texts of their own that replace the error text. For a document
    // other than model 55 the function ends here with no closing message.
    case 105:
    case 506:
    case 508:
    case 600:
    case 703:
        if (!c.nfe)
            return;
        if (c.status == 105)
            MostraMensagem(
                QStringLiteral("Nota enviada para a Sefaz encontra-se em processo de autorização.\r "
                               "Aguarde e consulte a NFe mais tarde.\r"),
                MessageKind::Information);
        else if (c.status == 600)
            MostraMensagem(kCSOSN, MessageKind::Information);
        else if (c.status == 508)
            MostraMensagem(kCST, MessageKind::Information);
        else if (c.status == 506)
            MostraMensagem(
                QStringLiteral("Rejeição: Data-Hora de saída é menor que a Data-Hora de emissão da nota "
                               "fiscal. Confira a data e hora de emissão e data e hora saída da nota "
                               "fiscal e transmita novamente."),
                MessageKind::Information);
        else {
            // Status 703 is what remains of the five cases. The user is told about the new date
            // and time before the correction runs.
            MostraMensagem(
                QStringLiteral("Rejeição: Data-Hora de emissão posterior ao horário de recebimento. O "
                               "sistema irá atualizar Data e Hora de Emissão e Data e Hora de Saída para "
                               "a atual de seu servidor, havendo necessidade de alteração entre na nota "
                               "fiscal, altere e transmita."),
                MessageKind::Information);
            // The result is not needed here, since the callback shows its own message when a write
            // fails.
            if (c.corrigeDataHora)
                c.corrigeDataHora();
        }
        return;
    // Other statuses, 0 included, leave the switch and go on to the fragment check below.
    default:
        break;
    }
    // For example, a rejection that mentions "CNPJ" ends here, since guidance for it was due
    // above.
    for (const QString &f : fragmentosExplicados())
        if (m.contains(f))
            return;
    // Reached by transport failures whose text lacks "Inoperante"; those that have it were handled
    // at the top.
    if (MostraFalhaTransporte(m))
        return;
    // Last resort: no fragment and no transport cause matched, so the user gets the error text as
    // it came.
    MostraMensagem(m, MessageKind::Error);
}

} // namespace tavil::fiscal
