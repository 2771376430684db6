#include "fiscal/issuing/orientacao_nfe.h"

#include "fiscal/issuing/desfecho_nfe.h"
#include "fiscal/webservices/causa_falha_transmissao.h"
#include "shared/routines/messages/after_transaction.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

using platform::MessageKind;
using shared::MostraMensagem;

namespace {

const QString kIncompletos =
    QStringLiteral("Dados Incompletos ou Inválidos - Confira e cadastre de forma correta.");
const QString kEndereco =
    QStringLiteral("Endereço Incompleto ou Inválido - Confira e cadastre de forma correta.");
const QString kIncorretos =
    QStringLiteral("Dados Incorretos lançados na nota - Confira e cadastre de forma correta.");
const QStringList kCadastros = {
    QStringLiteral("- Cadastro do Cliente"), QStringLiteral("- Cadastro do Fornecedor"),
    QStringLiteral("- Cadastro do Emitente"), QStringLiteral("- Cadastro da Transportadora")};
const QStringList kProduto = {QStringLiteral("- Cadastro do Produto")};
const QStringList kNotaFiscal = {QStringLiteral("- Nota Fiscal")};
const QString kGLP =
    QStringLiteral("- Para produtos com código ANP = \"210203001\", informe também os percentuais de "
                   "mistura GLP.");

struct LinhaOrientacao
{
    QString fragmento;
    QString titulo;
    QStringList locais;
};

QString montaOrientacao(const QString &m, const QString &titulo, const QStringList &locais)
{
    QString texto = m + QStringLiteral("\r\r") + titulo + QLatin1Char('\r');
    for (const QString &l : locais)
        texto += l + QLatin1Char('\r');
    return texto;
}

QString comCampo(const QString &base, const QString &campo)
{
    return base + QStringLiteral(" (") + campo + QLatin1Char(')');
}

// The rows before the NCM one, then those after it (the NCM guidance has its own form).
const std::vector<LinhaOrientacao> &linhasAntesNCM()
{
    static const std::vector<LinhaOrientacao> l = {
        {QStringLiteral("cMun"), comCampo(kEndereco, QStringLiteral("Município")), kCadastros},
        {QStringLiteral("fone"),
         QStringLiteral(
             "Telefone Incompleto ou Inválido (máximo 14 caracteres) - Confira e cadastre de forma "
             "correta. (Telefone)"),
         kCadastros},
        {QStringLiteral("nro"), comCampo(kEndereco, QStringLiteral("Número")), kCadastros},
        {QStringLiteral("xLgr"), comCampo(kEndereco, QStringLiteral("Logradouro")), kCadastros},
        {QStringLiteral("xBairro"), comCampo(kEndereco, QStringLiteral("Bairro")), kCadastros},
        {QStringLiteral("cUF"), comCampo(kEndereco, QStringLiteral("Estado")), kCadastros},
        {QStringLiteral("cMunFG"),
         comCampo(kEndereco, QStringLiteral("Município")),
         {QStringLiteral("- Cadastro do Emitente")}},
        {QStringLiteral("CNPJ"),
         QStringLiteral("Dados Incompletos ou Inválidos  - Confira e cadastre de forma correta. (CNPJ)"),
         kCadastros +
             QStringList{QStringLiteral("- CNPJ Contador - (Acesse configurações no Gerenciador de NFe)."),
                         QStringLiteral("- Certificado Digital Incorreto")}},
        {QStringLiteral("xNome"), comCampo(kIncompletos, QStringLiteral("Razão Social")), kCadastros},
        {QStringLiteral("IE"), comCampo(kIncompletos, QStringLiteral("Inscrição Estadual")), kCadastros},
        {QStringLiteral("IM"), comCampo(kIncompletos, QStringLiteral("Inscrição Municipal")), kCadastros},
        {QStringLiteral("CNAE"), comCampo(kIncompletos, QStringLiteral("CNAE")), kCadastros},
        {QStringLiteral("CPF"), comCampo(kIncompletos, QStringLiteral("CPF")), kCadastros},
        {QStringLiteral("UF"), comCampo(kIncompletos, QStringLiteral("Estado")),
         kCadastros +
             QStringList{QStringLiteral("- UF da Placa do Veiculos do Transportador - Nota Fiscal")}},
        {QStringLiteral("cEAN"), comCampo(kIncompletos, QStringLiteral("Código de Barras")), kProduto},
        {QStringLiteral("xProd"), comCampo(kIncompletos, QStringLiteral("Descrição do Produto")), kProduto},
        {QStringLiteral("cProdANVISA"), comCampo(kIncompletos, QStringLiteral("Código da Anvisa")), kProduto},
    };
    return l;
}

const std::vector<LinhaOrientacao> &linhasDepoisNCM()
{
    static const std::vector<LinhaOrientacao> l = {
        {QStringLiteral("qCom"),
         comCampo(kIncompletos, QStringLiteral("Quantidade Comercializada")),
         {QStringLiteral("- Nota Fiscal - Itens da Nota Fiscal")}},
        {QStringLiteral("vBC"),
         comCampo(kIncompletos, QStringLiteral("Base de Calculo Icms - CST do Produto")), kProduto},
        {QStringLiteral("pICMS"),
         comCampo(kIncompletos, QStringLiteral("Percentual de ICMS - CST do Produto")), kProduto},
        {QStringLiteral("pMVAST"),
         comCampo(kIncompletos,
                  QStringLiteral("Percentual da Margem de Valor Adicionado do ICMS ST - CST do Produto")),
         kProduto},
        {QStringLiteral("pRedBCST"),
         comCampo(kIncompletos, QStringLiteral("Percentual da Redução de BC do ICMS ST - CST do Produto")),
         kProduto},
        {QStringLiteral("modFrete"),
         comCampo(kIncompletos, QStringLiteral("Modalidade de Frete - Frete por Conta")), kNotaFiscal},
        {QStringLiteral("placa"), comCampo(kIncompletos, QStringLiteral("Placa do Veículo")), kNotaFiscal},
        {QStringLiteral("qVol"),
         QStringLiteral("Dados Incorretos lançados na nota, Quantidade de Volumes deve ser Inteira - Confira "
                        "(Quantidade)"),
         kNotaFiscal},
    };
    return l;
}

QString orientacaoNCM(const TContextoOrientacaoNFe &c)
{
    const QString &m = c.mensagem;
    const QString alterar = QStringLiteral("-  Acesse o cadastro do produto no módulo Estoque.\r"
                                           "-  Altere o NCM para um código Válido.\r"
                                           "-  Em caso de dúvida, consulte seu contador.\r");
    const qsizetype inicio = m.indexOf(QStringLiteral("[nItem:"));
    const qsizetype fim = m.indexOf(QLatin1Char(']'));
    const QString numero =
        inicio >= 0 && fim > inicio ? shared::ApenasNumeros(m.mid(inicio + 7, fim - inicio - 7)) : QString();
    if (numero.isEmpty())
        return m + QStringLiteral("\r\r") + comCampo(kIncompletos, QStringLiteral("NCM")) +
               QLatin1Char('\r') + alterar;
    QString produto;
    if (c.produtoDoItem) {
        try {
            produto = c.produtoDoItem(numero.toInt());
        } catch (const std::exception &) {
        }
    }
    if (m.contains(QStringLiteral("NCM de medicamento")))
        return m + QStringLiteral("\r\rO seguinte produto: \r   ") + produto +
               QStringLiteral("\r\r-  Acesse o cadastro do produto no módulo Estoque.\r"
                              "-  Preencha as informações da Anvisa e PMC (R$).\r"
                              "-  Ou ajuste o NCM do produto.\r"
                              "-  Em caso de dúvida, consulte seu contador.\r");
    return m + QStringLiteral("\r\rO seguinte produto está com o NCM incorreto: \r   ") + produto +
           QStringLiteral("\r\r") + alterar;
}

void perguntaArtigo(const QString &m, int artigo)
{
    OrientaComArtigo(m, artigo, QString());
}

const QString kCSOSN = QStringLiteral(
    "Rejeição: CSOSN incompatível na operação com Não Contribuinte. Operação com Não Contribuinte "
    "(indIEDest=9) "
    "e CSOSN difere da relação abaixo:\r\r - 102-Tributação SN sem permissão de crédito;\r - 103-Tributação "
    "SN, "
    "com isenção p/ faixa de rec. bruta;\r - 300-Imune;\r - 400-Não tributada pelo Simples Nacional;\r - "
    "500-ICMS cobrado anteriormente por ST ou por antecipação.\r\rVerifique o CSOSN informado nos itens da "
    "nota");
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

QStringList OrientacoesCadastroNFe(const TContextoOrientacaoNFe &c)
{
    const QString &m = c.mensagem;
    QStringList saida;
    auto aplica = [&](const std::vector<LinhaOrientacao> &linhas) {
        for (const LinhaOrientacao &l : linhas)
            if (m.contains(l.fragmento))
                saida << montaOrientacao(m, l.titulo, l.locais);
    };
    aplica(linhasAntesNCM());
    if (m.contains(QStringLiteral("NCM")))
        saida << orientacaoNCM(c);
    if (m.contains(QStringLiteral("cListServ")))
        saida << montaOrientacao(
            m, comCampo(kIncompletos, QStringLiteral("NBS / Código LST SPED")),
            QStringList{QStringLiteral("- Informe o código do serviço conforme lista do Anexo I "
                                       "da Lei Complementar Federal nº 116/03.")} +
                kProduto);
    if (m.contains(QStringLiteral("CFOP")))
        saida << montaOrientacao(
            m, comCampo(kIncompletos, QStringLiteral("CFOP")),
            kProduto +
                QStringList{
                    QString(), QStringLiteral(" CFOPs aceitos pela NFCe: "),
                    QStringLiteral("– 5.101: Venda de produção do estabelecimento"),
                    QStringLiteral("– 5.102: Venda de mercadoria de terceiros"),
                    QStringLiteral("– 5.115: Venda de mercadoria de terceiros, recebida anteriormente em "
                                   "consignação mercantil"),
                    QStringLiteral("– 5.401: Venda de produção do estabelecimento em operação com produto "
                                   "sujeito a ST, como contribuinte substituto"),
                    QStringLiteral("– 5.403: Venda de mercadoria de terceiros em operação com mercadoria "
                                   "sujeita a ST, como contribuinte substituto"),
                    QStringLiteral("– 5.405: Venda de mercadoria de terceiros, sujeita a ST, como "
                                   "contribuinte substituído"),
                    QStringLiteral("– 5.656: Venda de combustível ou lubrificante de terceiros, para "
                                   "consumidor final"),
                    QStringLiteral("– 5.933: Prestação de serviço tributado pelo ISSQN (Nota Fiscal "
                                   "conjugada)")});
    if (m.contains(QStringLiteral("uCom"))) {
        if (c.estrangeiro)
            saida << montaOrientacao(
                m, comCampo(kIncompletos, QStringLiteral("Unidade de Medida Exportação")),
                {QStringLiteral(
                     "- Para este tipo de nota, configure uma unidade de exportação no cadastro de "
                     "unidades de medidas."),
                 QStringLiteral("- Cadastro de Unidades de Medida: Estoque > Arquivo > Unidades de Medida")});
        else
            saida << montaOrientacao(m, comCampo(kIncompletos, QStringLiteral("Unidade de Medida")),
                                     kProduto);
    }
    if (m.contains(QStringLiteral("descANP")))
        saida << montaOrientacao(
            m, kIncorretos, QStringList{QStringLiteral("- Informe a Descrição do ANP."), kGLP} + kProduto);
    if (m.contains(QStringLiteral("GLNn")) || m.contains(QStringLiteral("GLGNi")))
        saida << montaOrientacao(
            m, kIncorretos,
            {kGLP, QStringLiteral("- O  somatório dos percentuais pGLP, pGNn e pGNi deve ser igual a 100.")});
    aplica(linhasDepoisNCM());
    if (shared::TrocaAcentos(m).toUpper().contains(
            QStringLiteral("A SEFAZ DO DESTINATARIO NAO PERMITE CONTRIBUINTE ISENTO DE INSCRICAO ESTADUAL")))
        saida << montaOrientacao(
            m, kIncompletos,
            {QStringLiteral(
                 "- Entre em contato com o cliente da nota fiscal e verifique se o mesmo possui Inscrição "
                 "Estadual e é Contribuinte, ou é Não Contribuinte."),
             QStringLiteral(
                 "- Após, acesse o cadastro do cliente, no módulo de Clientes, e efetue o ajuste na IE.")});
    return saida;
}

namespace {

// A transport failure in words, with what to do, before the system's own text; false for any other error.
bool MostraFalhaTransporte(const QString &m)
{
    const QString causa = CausaFalhaTransmissao(m);
    if (causa.isEmpty())
        return false;
    MostraMensagem(QStringLiteral("Não foi possível transmitir a NF-e: ") + causa +
                       QStringLiteral(".\rA nota ficou pendente de transmissão.\r\rO que fazer: verifique a "
                                      "conexão desta estação com a internet e transmita a nota novamente."
                                      "\r\rMensagem do sistema:\r") +
                       m.trimmed(),
                   MessageKind::Error);
    return true;
}

} // namespace

void OrientaErroNFe(const TContextoOrientacaoNFe &c)
{
    const QString &m = c.mensagem;
    // A time-out is told by its own guidance (the service layer calls every unanswered service inoperative);
    // a service found inoperative by a transport failure is told in words, with what to do.
    if (m.contains(QStringLiteral("Inoperante")) && !m.contains(QStringLiteral("tempo limite da operação"))) {
        if (MostraFalhaTransporte(m))
            return;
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
    if (m.contains(QStringLiteral("Certificado Digital não encontrado!")))
        MostraMensagem(
            m + QStringLiteral("\rVerifique se o mesmo foi corretamente instalado e/ou encontra-se "
                               "conectado em seu computador"),
            MessageKind::Error);
    if (m.contains(QStringLiteral("Duplicidade de NF-e"))) {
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
        OrientaComArtigo(
            m + QStringLiteral("\r\rÉ necessário instalar a cadeia de certificados do estado ou do "
                               "emissor do certificado."),
            175, OrientacaoCadeiaCertificados());
    const QString maiusculas = m.toUpper();
    if (m.contains(QStringLiteral("Erro Interno:0")) || m.contains(QStringLiteral("Erro Interno: 0")) ||
        maiusculas.contains(QStringLiteral("ERRO INTERNO: 0")) ||
        maiusculas.contains(QStringLiteral("ERRO INTERNO: 12031"))) {
        if (m.contains(QStringLiteral("certificado fornecido"))) {
            perguntaArtigo(m, 1308);
        } else {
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
    if (m.contains(QStringLiteral("como MVA e nao informado o campo pMVAST")) ||
        m.contains(QStringLiteral("como MVA e não informado o campo pMVAST")))
        perguntaArtigo(m, 1393);
    for (const QString &texto : OrientacoesCadastroNFe(c))
        MostraMensagem(texto, MessageKind::Information);
    if (c.status == 868)
        MostraMensagem(
            m + QStringLiteral("\rAcesse a NFe e remova as informações de Placa e UF da transportadora.\r"
                               "Sua UF não permite a presença dessas informações."),
            MessageKind::Information);

    // Closing message by status.
    switch (c.status) {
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
            MostraMensagem(
                QStringLiteral("Rejeição: Data-Hora de emissão posterior ao horário de recebimento. O "
                               "sistema irá atualizar Data e Hora de Emissão e Data e Hora de Saída para "
                               "a atual de seu servidor, havendo necessidade de alteração entre na nota "
                               "fiscal, altere e transmita."),
                MessageKind::Information);
            if (c.corrigeDataHora)
                c.corrigeDataHora();
        }
        return;
    default:
        break;
    }
    for (const QString &f : fragmentosExplicados())
        if (m.contains(f))
            return;
    if (MostraFalhaTransporte(m))
        return;
    MostraMensagem(m, MessageKind::Error);
}

} // namespace tavil::fiscal
