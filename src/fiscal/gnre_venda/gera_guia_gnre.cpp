/*
 * Issues the GNRE guide of one sale. It reads issuer and sale from the database, fills a guide
 * with the destination state's ICMS share plus FCP, generates and saves its XML, sends it, and
 * prints or exports what the portal returns. GeraGuiaGNRE runs these steps in order, and the
 * remaining functions do the single steps without sharing any changing state. An error before
 * sending reaches the caller as an exception, while one raised during sending ends as a message to
 * the user.
 */
#include "fiscal/gnre_venda/gera_guia_gnre.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include "fiscal/dfe/fsc_exception.h"
#include "fiscal/gnre/fsc_gnre.h"
#include "fiscal/gnre/gnre_guias.h"
#include "fiscal/gnre/gnre_guias_retorno.h"
#include "fiscal/gnre/gnre_webservices.h"
#include "fiscal/gnre_venda/fsc_gnre_guia_fr.h"
#include "platform/core/message_hook.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/taxes/uf_destino_partilha.h"
#include "shared/routines/text/text_checks.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal::gnre {

using platform::Currency;
using platform::TDateTime;
using platform::db::Query;
using platform::db::Transaction;

namespace {

// Opening of the messages for code 403 and for rejection 703; it ends in a blank line, so the
// detail can follow directly.
const QString kTitulo = QStringLiteral("Ocorreu um problema na geração da Guia GNRE. Verifique:\r\r");

QString texto(const Query &q, const char *campo)
{
    return q.field(QLatin1String(campo)).asString().trimmed();
}

// The sums read by LeVendaGuia are null when the sale has no sharing rows; they count as zero
// here, so the guide's total can still be added up.
Currency moeda(const Query &q, const char *campo)
{
    const auto f = q.field(QLatin1String(campo));
    return f.isNull() ? Currency() : f.asCurrency();
}

// Characters 3 to 7 of an IBGE city code: the city without the state's two digits.
QString municipioSemUF(const QString &idCidade)
{
    // "3550308" gives "50308"; a code of two characters or fewer gives an empty text.
    return idCidade.trimmed().mid(2, 5);
}

// Code of the extra field that carries the access key, for one state and each environment.
struct CodigoUF
{
    const char *uf;
    int producao;
    int homologacao;
};

// A 0 means that no code is known for that environment, the same answer CodigoCampoExtraGNRE gives
// for a state not listed.
const CodigoUF kCodigosCampoExtra[] = {
    {"AL", 90, 90}, {"SC", 84, 96},  {"PR", 107, 66}, {"PE", 90, 110}, {"RS", 74, 91}, {"MA", 94, 113},
    {"RO", 83, 52}, {"BA", 86, 102}, {"PB", 99, 120}, {"AM", 12, 26},  {"MS", 88, 0},  {"SE", 77, 89},
    {"RR", 36, 50}, {"TO", 80, 107}, {"RN", 97, 116}, {"MT", 17, 0},   {"AP", 47, 0},  {"GO", 102, 121},
};

} // namespace

// Reads the first row of V_EMITENTE in a read-only transaction of its own. An empty view returns a
// default TEmitenteGuia without an exception, unlike LeVendaGuia, which throws when the sale is
// not found.
TEmitenteGuia LeEmitenteGuia(platform::db::Connection &conexao)
{
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    Query q(conexao,
            QStringLiteral("Select NOME, CNPJ, END_TIPO, END_LOGRAD, END_NUMERO, ID_CIDADE, UF, END_CEP, "
                           "DDD_COMER, FONE_COMER from V_EMITENTE"),
            &t);
    q.open();
    TEmitenteGuia e;
    if (q.eof())
        return e;
    e.nome = texto(q, "NOME");
    e.cnpj = texto(q, "CNPJ");
    e.endTipo = texto(q, "END_TIPO");
    e.endLogradouro = texto(q, "END_LOGRAD");
    e.endNumero = texto(q, "END_NUMERO");
    e.idCidade = texto(q, "ID_CIDADE");
    e.uf = texto(q, "UF");
    e.cep = texto(q, "END_CEP");
    e.ddd = texto(q, "DDD_COMER");
    e.fone = texto(q, "FONE_COMER");
    return e;
}

TVendaGuia LeVendaGuia(platform::db::Connection &conexao, int idNFVenda)
{
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    // The left joins keep the sale even when it has no NF-e, client or sharing rows, so an empty
    // result means that the sale itself does not exist. Grouping by the header columns adds the
    // shares of all items into one amount each.
    Query q(
        conexao,
        QStringLiteral(
            "select vcli.uf, tnfv.nf_numero, tnfe.id_nfe, vcli.nome, vcli.id_cidade, vcli.cnpj, vcli.cpf, "
            "sum(tpar.vlr_icms_dest) as VLR_PART, sum(tpar.vlr_fcp) as VLR_FCP "
            "from tb_nfvenda tnfv "
            "left join tb_nfe tnfe on tnfv.id_nfvenda = tnfe.id_nfvenda "
            "left join v_clientes vcli on tnfv.id_cliente = vcli.id_cliente "
            "left join tb_nfv_item tit on tit.id_nfvenda = tnfv.id_nfvenda "
            "left join tb_nfv_item_icms_partilha tpar on tpar.id_nfvitem = tit.id_nfvitem "
            "where tnfv.ID_NFVENDA = :ID_NFVENDA "
            "group by vcli.uf, tnfv.nf_numero, tnfe.id_nfe, vcli.nome, vcli.id_cidade, vcli.cnpj, vcli.cpf"),
        &t);
    q.param(QStringLiteral("ID_NFVENDA")).setInteger(idNFVenda);
    q.open();
    if (q.eof())
        throw EFscGNREException(QStringLiteral("Nota fiscal de venda %1 não encontrada.").arg(idNFVenda));
    TVendaGuia v;
    // the state the sale's sharing went to: the delivery's when it took the goods to another state
    v.uf = shared::UFDestinoPartilhaVenda(conexao, idNFVenda, &t).trimmed().toUpper();
    // The number and the access key are both kept because PreencheGuiaGNREVenda chooses between
    // them by state.
    v.nfNumero = texto(q, "NF_NUMERO");
    v.chave = texto(q, "ID_NFE");
    v.nome = texto(q, "NOME");
    v.idCidade = texto(q, "ID_CIDADE");
    v.cnpj = texto(q, "CNPJ");
    v.cpf = texto(q, "CPF");
    v.valorPartilha = moeda(q, "VLR_PART");
    v.valorFCP = moeda(q, "VLR_FCP");
    return v;
}

// "SC" gives 84 with the letter "P" and 96 with "H". Any letter other than "P", an empty one
// included, takes the homologação column. The state is compared exactly, so it must be in
// capitals, as LeVendaGuia delivers it.
int CodigoCampoExtraGNRE(const QString &uf, const QString &letraAmbiente)
{
    const bool producao = letraAmbiente == QLatin1String("P");
    for (const CodigoUF &c : kCodigosCampoExtra)
        if (uf == QLatin1String(c.uf))
            return producao ? c.producao : c.homologacao;
    return 0;
}

// The due date is the next day, but never leaves the current month: 15 April gives 16 April, while
// 30 April stays 30 April. PreencheGuiaGNREVenda takes the reference month and year from this
// date, so they remain those of the issue.
TDateTime VencimentoGuiaGNRE(TDateTime agora)
{
    const QDate hoje = agora.date();
    if (hoje.day() == hoje.daysInMonth())
        return agora;
    return TDateTime(agora.value() + 1);
}

// Writes into the guide it is given and leaves alone the fields it does not name, except for the
// extra fields, which it clears first. The sale's state decides the revenue code, the origin
// document and the extra field.
void PreencheGuiaGNREVenda(TGNRE &g, const TEmitenteGuia &e, const TVendaGuia &v,
                           const QString &letraAmbiente, TDateTime agora)
{
    using shared::ApenasNumeros;
    const QString uf = v.uf;
    g.c42_identificadorGuia = v.nfNumero;
    g.c01_UfFavorecida = uf;
    g.c02_receita = uf == QLatin1String("SC") ? 100080 : 100102;
    const bool chaveNaOrigem = uf == QLatin1String("PE") || uf == QLatin1String("RS") ||
                               uf == QLatin1String("MT") || uf == QLatin1String("SC");
    // PE gives type 24 with the access key, RS, MT and SC give 22 with the key, and other states
    // give 10 with the invoice number. Type and document have to change together, since the type
    // tells what the document holds.
    g.c28_tipoDocOrigem = uf == QLatin1String("PE") ? 24 : chaveNaOrigem ? 22 : 10;
    g.c04_docOrigem = chaveNaOrigem ? v.chave : v.nfNumero;
    // Share and FCP go out as one amount: 150.00 plus 20.00 makes 170.00 in both the principal and
    // the total.
    g.c06_valorPrincipal = v.valorPartilha + v.valorFCP;
    g.c10_valorTotal = g.c06_valorPrincipal;
    const TDateTime vencimento = VencimentoGuiaGNRE(agora);
    g.c14_dataVencimento = vencimento;
    g.c33_dataPagamento = vencimento;
    const QString cnpjEmitente = ApenasNumeros(e.cnpj);
    // Counted on the digits alone, so the punctuation of a formatted document does not matter: 14
    // digits give 1, and 11 or fewer, none included, give 2.
    g.c27_tipoIdentificacaoEmitente = cnpjEmitente.size() > 11 ? 1 : 2;
    g.c03_idContribuinteEmitente = cnpjEmitente;
    g.c16_razaoSocialEmitente = e.nome;
    g.c18_enderecoEmitente =
        e.endTipo + QLatin1Char(' ') + e.endLogradouro + QStringLiteral(", ") + e.endNumero;
    g.c19_municipioEmitente = municipioSemUF(e.idCidade);
    g.c20_ufEnderecoEmitente = e.uf;
    g.c21_cepEmitente = ApenasNumeros(e.cep);
    g.c22_telefoneEmitente = ApenasNumeros(e.ddd + e.fone);
    if (uf == QLatin1String("AC")) {
        g.c25_detalhamentoReceita = 5;
        g.c26_produto = 1;
    } else if (uf == QLatin1String("MT")) {
        g.c25_detalhamentoReceita = 55;
    }
    // The CNPJ takes precedence when the client has both documents; without either, type 2 goes
    // out with an empty document.
    if (!ApenasNumeros(v.cnpj).isEmpty()) {
        g.c34_tipoIdentificacaoDestinatario = 1;
        g.c35_idContribuinteDestinatario = ApenasNumeros(v.cnpj);
    } else {
        g.c34_tipoIdentificacaoDestinatario = 2;
        g.c35_idContribuinteDestinatario = ApenasNumeros(v.cpf);
    }
    g.c37_razaoSocialDestinatario = v.nome;
    g.c38_municipioDestinatario = municipioSemUF(v.idCidade);
    const QDate pagamento = vencimento.date();
    // Padded to two digits, so April becomes "04".
    g.referencia.mes = QStringLiteral("%1").arg(pagamento.month(), 2, 10, QLatin1Char('0'));
    g.referencia.ano = pagamento.year();
    g.camposExtras.Clear();
    // DF gets no extra field at all. Elsewhere the access key is sent as text, and where no code
    // is known the field keeps the code it was created with.
    if (uf != QLatin1String("DF")) {
        TCampoExtra &c = g.camposExtras.New();
        c.tipo = QStringLiteral("T");
        c.valor = v.chave;
        if (const int codigo = CodigoCampoExtraGNRE(uf, letraAmbiente))
            c.codigo = codigo;
    }
}

// Builds the text from the portal's result, when there is one, and otherwise from the return
// message and the exception. Code 403 replaces that general text with a fixed heading, and a
// rejection line that can be read adds the field, code and description.
QString MensagemFalhaGuiaGNRE(const QString &resultado, int codigo, const QString &mensagemRetorno,
                              const QString &textoExcecao)
{
    const QString pendencias = kTitulo + QStringLiteral("403 - Lote processado com pendências.");
    const QString generica = QStringLiteral("Ocorreu um problema na geração da Guia GNRE. Verifique: \r\r") +
                             mensagemRetorno + QStringLiteral("\r\r") + textoExcecao;
    if (resultado.isEmpty())
        return generica;
    QString limpo = resultado;
    limpo.remove(QLatin1Char('\r'));
    QStringList linhas = limpo.split(QLatin1Char('\n'));
    while (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    // The rejection line: the third line of header, guide and rejection, or the first rejection line
    // ("2") wherever it stands.
    QString rejeicao;
    if (linhas.size() > 2)
        rejeicao = linhas.at(2);
    // The search starts at index 1 to skip the header and ends at once if the third line already
    // begins with "2". If no line does, the third line, when present, is still the one examined.
    for (int i = 1; i < linhas.size() && !rejeicao.startsWith(QLatin1Char('2')); ++i)
        if (linhas.at(i).startsWith(QLatin1Char('2')))
            rejeicao = linhas.at(i);
    // The rejection code occupies positions 35 to 37, so a shorter line cannot hold it whole and
    // only the message without detail is possible.
    if (rejeicao.size() < 38)
        return codigo == 403 ? pendencias : generica;
    const QString codigoRejeicao = rejeicao.mid(35, 3);
    // Tested before the 403 case, so this rejection gives its own short message whatever the
    // return code is.
    if (codigoRejeicao == QLatin1String("703"))
        return kTitulo + QStringLiteral("703 - Falha na comunicação com o servidor da UF.");
    // Positions 5 to 34 hold the field name padded with spaces and the description starts at 38. A
    // name "c04_docOrigem" with code 123 and text "Invalido" reads "Campo: c04_docOrigem", then
    // "Código: 123 (Invalido)" on the next line.
    const QString detalhe = QStringLiteral("Campo: ") + rejeicao.mid(5, 30).trimmed() + QLatin1Char('\r') +
                            QStringLiteral("Código: ") + codigoRejeicao + QStringLiteral(" (") +
                            rejeicao.mid(38).trimmed() + QLatin1Char(')');
    if (codigo == 403)
        return pendencias + QStringLiteral("\r\r") + detalhe;
    return generica + QStringLiteral("\r\r") + detalhe;
}

void GeraGuiaGNRE(int idNFVenda, platform::db::Connection &conexao, const TOpcoesGuiaGNRE &opcoes)
{
    using shared::LeParametro;
    // Declared before the printer that is linked to it: locals are destroyed in reverse order, so
    // the printer goes first and its link stays valid throughout.
    TFscGNRE gnre;
    TFscGNREGuiaFR impressora;
    impressora.SetFscGNRE(&gnre);
    impressora.FastFile = QLatin1String(kLayoutGuiaGNRE);
    if (!opcoes.pastaPDF.isEmpty())
        impressora.SetPathPDF(opcoes.pastaPDF);

    const QString pasta =
        opcoes.pastaGNRE.isEmpty() ? platform::programFolder() + QStringLiteral("/GNRE") : opcoes.pastaGNRE;
    QDir().mkpath(pasta);
    TConfiguracoes &conf = gnre.Config();
    conf.Dados.Arquivos.PathSalvar = pasta;
    conf.Dados.Arquivos.Salvar = true;
    gnre.Configuracoes().Arquivos.PathArqTXT = pasta;

    // The machine's transport settings (authorities' chains, token module).
    platform::IniFile tavilIni(platform::programFolder() + QStringLiteral("/tavil.ini"));
    // Read before the database parameters, so the environment, certificate serial number and
    // library set below prevail over anything the file says about them.
    conf.LerConfiguracaoMaquina(tavilIni);

    // Stays empty when the parameter is neither "1" nor "2"; the configured environment is then
    // left as it was.
    QString letraAmbiente;
    const QString ambiente = LeParametro(conexao, QStringLiteral("NFE-AMBIENTE"));
    if (ambiente == QLatin1String("2")) {
        conf.Dados.WebServices.Ambiente = TfscTipoAmbiente::taHomologacao;
        letraAmbiente = QStringLiteral("H");
    } else if (ambiente == QLatin1String("1")) {
        conf.Dados.WebServices.Ambiente = TfscTipoAmbiente::taProducao;
        letraAmbiente = QStringLiteral("P");
    }
    conf.SetNumeroSerie(LeParametro(conexao, QStringLiteral("NFE-NUMSERIE")));
    // Every crypto-library choice runs on the one TLS back end (TLS 1.2 or later, peer verified).
    conf.SetSSLLib(shared::TextoVerdadeiro(LeParametro(conexao, QStringLiteral("NFE-WINCRYPTLIB")))
                       ? TSSLLib::libWinCrypt
                       : TSSLLib::libCapicom);
    gnre.Configuracoes().Geral.VersaoDF = TVersaoGNRE::ve200;
    // Runs after all the settings above, so the caller's adjustment has the last word on them, and
    // before anything is read for the guide or sent.
    if (opcoes.ajustaComponente)
        opcoes.ajustaComponente(gnre);

    const TEmitenteGuia emitente = LeEmitenteGuia(conexao);
    const TVendaGuia venda = LeVendaGuia(conexao, idNFVenda);
    gnre.Guias().Clear();
    gnre.GuiasRetorno().Clear();
    Guia &guia = gnre.Guias().Add();
    PreencheGuiaGNREVenda(guia.GNRE(), emitente, venda, letraAmbiente,
                          opcoes.agora ? opcoes.agora() : TDateTime::now());
    // The guide must be filled by now, since its content is generated here and saved on the next
    // line.
    gnre.Guias().GerarGNRE();
    guia.GravarXML();

    // Only the sending is covered. A failure is shown and the function returns normally, so the
    // caller gets no sign of it; exceptions from reading, generating or printing pass through.
    try {
        gnre.Enviar(true);
    } catch (const std::exception &e) {
        // Still holds what the portal had answered when the exception was raised, which lets the
        // message name the rejected field.
        const TGNRERetRecepcao &retorno = gnre.WebServices().Retorno;
        const QString textoExcecao = dynamic_cast<const EFscException *>(&e)
                                         ? static_cast<const EFscException &>(e).mensagem()
                                         : QString::fromUtf8(e.what());
        platform::messageHook().showMessage(
            MensagemFalhaGuiaGNRE(retorno.resultado, retorno.codigo, retorno.Msg, textoExcecao),
            platform::MessageKind::Information, {});
        return;
    }
    gnre.GuiasRetorno().Clear();
    // Loaded into a list just emptied, so the printout covers the guides of this answer alone.
    gnre.GuiasRetorno().LoadFromString(gnre.WebServices().Retorno.RetWS);
    if (opcoes.imprimirPDF)
        gnre.GuiasRetorno().ImprimirPDF();
    else
        gnre.GuiasRetorno().Imprimir();
}

} // namespace tavil::fiscal::gnre
