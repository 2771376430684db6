/*
 * Turns stored parameter rows, the user's INI file and the installation settings into the start-up
 * values of the main window. A reader object wraps rows fetched beforehand and converts each key,
 * either falling back to a default with a warning or quietly to zero. LeParametros fills the
 * structure with it and also writes back one missing parameter; nothing reaches the program-wide
 * masks and stripe colour until PublicaParametros is called with the result. Separate functions
 * keep the stored layout versions current, detect the NF-e-only mode and look up a state's PAF
 * profile.
 */
#include "backoffice/main/startup_parameters.h"

#include "shared/routines/text/numbers.h"

#include <QFileInfo>

#include "backoffice/main/first_run_parameters.h"
#include "backoffice/main/program_state.h"
#include "platform/core/field_type.h"
#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/parametros_carregados.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/taxes/document_amounts.h"

namespace tavil::backoffice {

namespace {

// The keys of the shared rows and of one employee, read in one statement, converted; a value that does
// not convert is reported.
class LeitorParametros
{
public:
    // Takes the rows by value and keeps them, so the reader is a snapshot: a parameter written to
    // the database later is not seen through it.
    explicit LeitorParametros(shared::TParametrosCarregados lidos) : m_lidos(std::move(lidos)) {}

    // Employee 0 stands for the shared row. The text comes back untrimmed; callers that must
    // ignore blanks go through aparado.
    QString texto(const char *chave, int funcionario = 0)
    {
        return m_lidos.valor(QString::fromLatin1(chave), funcionario);
    }
    QString aparado(const char *chave) { return texto(chave).trimmed(); }
    bool sim(const char *chave) { return aparado(chave) == QLatin1String("S"); }

    // "0" followed by the trimmed value, as an integer.
    int inteiro(const char *chave, int funcionario = 0)
    {
        // The leading "0" makes an empty parameter convert to 0 without a warning: "" becomes "0"
        // and " 3 " becomes "03", so 3. A negative such as "-1" becomes "0-1", does not convert,
        // and ends in the warning and 0.
        const QString valor = texto(chave, funcionario).trimmed();
        bool ok = false;
        const int n = (QStringLiteral("0") + valor).toInt(&ok);
        if (ok)
            return n;
        invalido(chave, valor, QStringLiteral("0"));
        return 0;
    }
    // An integer, 0 for anything that is not one.
    int inteiroOuZero(const char *chave, int funcionario = 0)
    {
        // Without the "0" prefix a negative number is accepted as it is, and an empty or
        // non-numeric text gives 0 with no message. This suits the account keys, where no value is
        // an ordinary state.
        bool ok = false;
        const int n = texto(chave, funcionario).trimmed().toInt(&ok);
        return ok ? n : 0;
    }
    // "0" followed by the trimmed value, with "," for decimals.
    platform::Currency moeda(const char *chave)
    {
        // The prefix works as in inteiro: an empty value is parsed as "0", and "2,5" as "02,5".
        // Only a text that still fails to parse is reported, with the trimmed value as stored.
        const QString valor = aparado(chave);
        platform::Currency c;
        if (platform::Currency::tryParse(QStringLiteral("0") + valor, &c))
            return c;
        invalido(chave, valor, QStringLiteral("0"));
        return platform::Currency();
    }
    int corListra()
    {
        // The colour is stored in hexadecimal: "F3F3E9" gives 15987689, the default itself. An
        // empty value takes the default silently, while a text that is not hexadecimal or does not
        // fit an int takes it after a warning that shows the default in hexadecimal too.
        const QString valor = aparado("COR_LISTRA");
        if (valor.isEmpty())
            return kCorListraPadrao;
        bool ok = false;
        const int n = valor.toInt(&ok, 16);
        if (ok)
            return n;
        invalido("COR_LISTRA", valor, QString::number(kCorListraPadrao, 16).toUpper());
        return kCorListraPadrao;
    }

private:
    void invalido(const char *chave, const QString &valor, const QString &padrao)
    {
        // The three texts go into a single arg call, which replaces the markers in one pass; with
        // chained calls, a stored value containing "%3" would itself be substituted.
        shared::MostraMensagem(QStringLiteral("Parâmetro %1 com valor inválido: \"%2\".\rSerá usado o valor "
                                              "padrão: %3.")
                                   .arg(QString::fromLatin1(chave), valor, padrao),
                               platform::MessageKind::Warning);
    }

    shared::TParametrosCarregados m_lidos;
};

// An empty setting or one not written exactly as dd/MM/yyyy gives an invalid QDate, which
// AtualizaVersoesLeiaute treats as a switch date already reached.
QDate dataConfiguracao(const char *chave)
{
    return QDate::fromString(
        shared::LeConfiguracaoInstalacao(QStringLiteral("CONFIG"), QString::fromLatin1(chave)).trimmed(),
        QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TParametrosInicio LeParametros(platform::db::Connection &conexao, int idFuncionario,
                               const QString &arquivoIniLocal)
{
    // Reads the rows once for this employee and hands them to the other overload, so both entry
    // points share the same conversions and side effects.
    return LeParametros(conexao, shared::TParametrosCarregados(conexao, idFuncionario), idFuncionario,
                        arquivoIniLocal);
}

TParametrosInicio LeParametros(platform::db::Connection &conexao, const shared::TParametrosCarregados &lidos,
                               int idFuncionario, const QString &arquivoIniLocal)
{
    LeitorParametros l(lidos);
    TParametrosInicio p;
    p.iCasasDecPreco = l.inteiro("CASAS_DEC_PRECO");
    // The masks are derived from the decimal places just read, so each count must be assigned
    // before its two masks.
    p.sFormatoPreco = shared::MascaraExibicao(p.iCasasDecPreco);
    p.sFormatoPrecoSimples = shared::MascaraEdicao(p.iCasasDecPreco);
    p.iCasasDecQtde = l.inteiro("CASAS_DEC_QTDE");
    p.sFormatoQtdeSimples = shared::MascaraEdicao(p.iCasasDecQtde);
    p.sFormatoQtde = shared::MascaraExibicao(p.iCasasDecQtde);
    p.iViasRecibo = l.inteiro("VIAS_RECIBO");
    p.bPermitirDuplicidadeCNPJ = l.sim("DUPLIC_CNPJ_CPF");
    p.bReceberComJuros = l.sim("RECEBER_COM_JUROS");
    p.iCarenciaCobranca = l.inteiro("DIAS_CARENCIA");
    p.sVenctoParcela = l.aparado("VCTO_DIA_UTIL");
    p.bVenctoMesmoDia = l.texto("VCTO_MESMO_DIA") == QLatin1String("S");
    p.cMulta = l.moeda("PERC_MULTA");
    p.sTipoJuro = l.aparado("TIPO_JUROS");
    p.sCodigoBaseFrete = l.aparado("BASE_FRETE");
    p.sCodigoBaseSeguro = l.aparado("BASE_SEGURO");
    p.sCodigoBaseOutrasDespesas = l.aparado("BASE_OUTRAS_DESP");
    p.sCodigoBaseIPI = l.aparado("BASE_IPI");
    p.iContaIntegracaoCAIXA = l.inteiroOuZero("CTA_CAIXA");
    p.iContaIntegracaoDescontoFuncionarios = l.inteiroOuZero("CTA_DESC_FUNC");
    p.iContaIntegracaoContasAReceber = l.inteiroOuZero("CTA_CTAS_RECEBER");
    p.iContaIntegracaoContasAPagar = l.inteiroOuZero("CTA_CTAS_PAGAR");
    p.iContaIntegracaoAcresc_Recebidos = l.inteiroOuZero("CTA_ACRESC_RECEBIDOS");
    p.iContaIntegracaoDesc_Obtidos = l.inteiroOuZero("CTA_DESC_OBTIDOS");
    p.iContaIntegracaoAcresc_Pagos = l.inteiroOuZero("CTA_ACRESC_PAGOS");
    p.iContaIntegracaoVenda = l.inteiroOuZero("CTA_VENDA_MERC");
    p.iContaIntegracaoVendaServ = l.inteiroOuZero("CTA_VENDA_SERV");
    p.iContaIntegracaoCompra = l.inteiroOuZero("CTA_COMPRA_MERC");
    p.iContaIntegracaoJurosRecebidos = l.inteiroOuZero("CTA_JUROS_REC");
    p.iContaIntegracaoDescontosConcedidos = l.inteiroOuZero("CTA_DESC_CONC");
    p.iContaIntegracaoDespCobranca = l.inteiroOuZero("CTA_DESP_COBR");
    p.cLimiteIRRF = l.moeda("LIMITE_IRRF");
    p.cAliqIRRF = l.moeda("PERC_IRRF");
    p.bDescontarRetencaoTotalDaNF = l.sim("DESC_RET_TOT");
    p.iIDNAT_OPE_Pedido = l.inteiroOuZero("NAT_OPE_PEDVEN");
    p.iDiasValidadePedido = l.inteiro("DAV-VALIDADE");
    // The one key read with the employee's number; the calls without it fall back to 0, the shared
    // row.
    p.iContaEmUso = l.inteiroOuZero("BCO_MOV_EM_USO", idFuncionario);
    p.bPermitirDescontoNoPedido = l.sim("DESC_PEDVEN");
    p.sFreteNoPedido = l.aparado("FRETE_PEDVEN");
    p.sNavegador = l.aparado("NAVEGADOR");
    const int kInteiro = int(platform::FieldType::ftInteger);
    // These two come from the local INI file rather than the parameter rows, so they can differ
    // between users; a missing entry yields the default 0.
    p.iImpressoraBoleto = shared::LeParametroIni(arquivoIniLocal, QStringLiteral("Boleto"),
                                                 QStringLiteral("Impressora"), kInteiro, 0)
                              .toInt();
    p.iServidorSMS = shared::LeParametroIni(arquivoIniLocal, QStringLiteral("SMS"),
                                            QStringLiteral("Servidor"), kInteiro, 0)
                         .toInt();
    p.iCorListraPadrao = l.corListra();
    p.sCampoAdicionalCliente1 = l.aparado("AD_CLIENTE1");
    p.sCampoAdicionalCliente2 = l.aparado("AD_CLIENTE2");
    p.sCampoAdicionalFornecedor1 = l.aparado("AD_FORNECEDOR1");
    p.sCampoAdicionalFornecedor2 = l.aparado("AD_FORNECEDOR2");
    p.sCampoAdicionalEstoque1 = l.aparado("AD_ESTOQUE1");
    p.sCampoAdicionalEstoque2 = l.aparado("AD_ESTOQUE2");
    p.sInventario = l.aparado("INVENTARIO");
    p.iContaIntegracaoAdiantFornec = l.inteiroOuZero("CTA_ADIANT_FORNEC");
    p.iContaIntegracaoAdiantCliente = l.inteiroOuZero("CTA_ADIANT_CLIENTE");
    p.bFiltrosIniciais = l.sim("FILTROS_INICIAIS");

    // A provider name other than "NÃO UTILIZA" is enough to turn NFS-e on; only without one does
    // NFSE_NOVO_COMPONENTE decide, and there "-1" means yes. The accented constant is a
    // QStringLiteral because QLatin1String would misread its UTF-8 bytes and never match.
    const QString provedor = l.texto("NFSE_PROVEDOR");
    if (!provedor.isEmpty() && provedor != QStringLiteral("NÃO UTILIZA"))
        p.bEmiteNFSe = true;
    else
        p.bEmiteNFSe = l.texto("NFSE_NOVO_COMPONENTE") == QLatin1String("-1");

    const TParametroInicial lotes = ParametroExibirLoteQtdZero();
    // Written only when empty, so a choice already stored is kept. `lidos` does not change with
    // the write: calling again with the same rows writes the parameter again.
    if (l.texto("EXIBIR_LOTE_QTD_ZERO").isEmpty())
        shared::GravaParametro(conexao, lotes.informacao, lotes.conteudo, lotes.descricao);
    // The shared routines keep their own copy of the decimal places.
    shared::DefineCasasDecimais(l.texto("CASAS_DEC_PRECO"), l.texto("CASAS_DEC_QTDE"));
    return p;
}

void PublicaParametros(const TParametrosInicio &parametros)
{
    // the masks every window and report of the program reads (the point of sale sets them the same way)
    shared::DefineMascarasExibicao(parametros.iCasasDecPreco, parametros.iCasasDecQtde);
    iCorListraPadrao = parametros.iCorListraPadrao;
}

TDatasLeiaute LeDatasLeiaute()
{
    return {dataConfiguracao("DATA_LEIAUTE_NFE_400"), dataConfiguracao("DATA_LEIAUTE_NFCE_400")};
}

// Each version moves from "3.10" to "4.00" on its switch date, that day included: with 02/08 as
// the date, 01/08 keeps "3.10" and 02/08 stores "4.00". A stored value other than "3.10" is left
// alone, whatever the date. NF-e is settled first because NFC-e may copy its result.
void AtualizaVersoesLeiaute(platform::db::Connection &conexao, const QDate &hoje, const TDatasLeiaute &datas)
{
    const QString v310 = QStringLiteral("3.10");
    const QString v400 = QStringLiteral("4.00");
    const QString nfe = QStringLiteral("NFE-VERSAO");
    const QString nfce = QStringLiteral("NFCE_VERSAO");
    const QString descricaoNFe = QStringLiteral("Versão da NFe");
    const QString descricaoNFCe = QStringLiteral("Versão da NFCe");
    // A switch date that is not set counts as reached: the old layout is no longer accepted.
    const auto passou = [&hoje](const QDate &troca) { return !troca.isValid() || hoje >= troca; };

    QString versaoNFe = shared::LeParametro(conexao, nfe);
    if (versaoNFe.isEmpty() || (versaoNFe == v310 && passou(datas.nfe))) {
        shared::GravaParametro(conexao, nfe, v400, descricaoNFe);
        // The local copy must follow the stored value, since an empty NFC-e version takes it
        // below.
        versaoNFe = v400;
    }
    const QString versaoNFCe = shared::LeParametro(conexao, nfce);
    if (!versaoNFe.isEmpty() && versaoNFCe.isEmpty()) {
        // An empty NFC-e version starts equal to the NF-e one, even when that is still "3.10", and
        // its own switch date is not consulted in this call; a later call applies it.
        shared::GravaParametro(conexao, nfce, versaoNFe, descricaoNFCe);
        return;
    }
    if (versaoNFCe.isEmpty() || (versaoNFCe == v310 && passou(datas.nfce)))
        shared::GravaParametro(conexao, nfce, v400, descricaoNFCe);
}

bool ModoSomenteNFe(const QString &primeiroArgumento, const QString &arquivoPrograma)
{
    // The argument must match whole, while the program name only has to contain the text. The dot
    // ties it to the end of the base name: "TavilNFe.exe" matches, "TavilNFe2.exe" does not.
    // Taking fileName first keeps folder names out of the test.
    return primeiroArgumento.toUpper() == QLatin1String("TAVIL_NF") ||
           QFileInfo(arquivoPrograma).fileName().toUpper().contains(QLatin1String("TAVILNFE."));
}

QString PerfilPAF(platform::db::Connection &conexao, const QString &uf)
{
    platform::db::Query q(conexao, QStringLiteral("select PERFIL from TB_PERFIL_PAF where SIGLA_UF = :UF"));
    q.param(QStringLiteral("UF")).setString(uf);
    q.open();
    // Only the first row counts, and the trim removes any blank padding from the profile.
    return q.eof() ? QString() : q.field(QStringLiteral("PERFIL")).asString().trimmed();
}

} // namespace tavil::backoffice
