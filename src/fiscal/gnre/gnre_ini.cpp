/*
 * Turns a guide into INI text and fills a guide from such text, with one section per group of
 * fields. Writer and reader share the section names and spell the keys alike, so a key renamed on
 * one side has to be renamed on the other. Writing copies the guide into a TNFeIniTexto and
 * returns its text. Reading loads the text first, assigns the fields of each section it finds and
 * lastly rebuilds the list of extra fields. It changes the guide in place, so what the guide held
 * before still counts for sections the text lacks.
 */
#include "fiscal/gnre/gnre_ini.h"

#include "fiscal/gnre/gnre_model.h"
#include "fiscal/nfe/ini/nfe_ini.h"

namespace tavil::fiscal::gnre {

namespace {

// These names serve both directions: changing one alters the written form and also makes older
// texts lose that section when read.
const QString kEmitente = QStringLiteral("Emitente");
const QString kComplemento = QStringLiteral("Complemento");
const QString kReferencia = QStringLiteral("Referencia");
const QString kDestinatario = QStringLiteral("Destinatario");
// The writer appends a number to this name; the reader also accepts it bare, as a section of its
// own.
const QString kCampoExtra = QStringLiteral("CampoExtra");

// QString::number gives plain digits without grouping or leading zeros, whatever the locale. Zero
// gives "0", not an empty text, which the reader's search for extra fields depends on.
QString inteiro(int v)
{
    return QString::number(v);
}

} // namespace

// The guide is only read and no field is checked, so a half-filled guide is turned into text as
// well.
QString GerarGNReIni(const TGNRE &g)
{
    TNFeIniTexto ini;
    ini.Escrever(kEmitente, QStringLiteral("tipo"), inteiro(g.c27_tipoIdentificacaoEmitente));
    ini.Escrever(kEmitente, QStringLiteral("IE"), g.c17_inscricaoEstadualEmitente);
    ini.Escrever(kEmitente, QStringLiteral("id"), g.c03_idContribuinteEmitente);
    ini.Escrever(kEmitente, QStringLiteral("RazaoSocial"), g.c16_razaoSocialEmitente);
    ini.Escrever(kEmitente, QStringLiteral("Endereco"), g.c18_enderecoEmitente);
    ini.Escrever(kEmitente, QStringLiteral("Cidade"), g.c19_municipioEmitente);
    ini.Escrever(kEmitente, QStringLiteral("UF"), g.c20_ufEnderecoEmitente);
    ini.Escrever(kEmitente, QStringLiteral("Cep"), g.c21_cepEmitente);
    ini.Escrever(kEmitente, QStringLiteral("Telefone"), g.c22_telefoneEmitente);

    ini.Escrever(kComplemento, QStringLiteral("IdentificadorGuia"), g.c42_identificadorGuia);
    ini.Escrever(kComplemento, QStringLiteral("tipoDocOrigem"), inteiro(g.c28_tipoDocOrigem));
    ini.Escrever(kComplemento, QStringLiteral("DocOrigem"), g.c04_docOrigem);
    ini.Escrever(kComplemento, QStringLiteral("detalhamentoReceita"), inteiro(g.c25_detalhamentoReceita));
    ini.Escrever(kComplemento, QStringLiteral("produto"), inteiro(g.c26_produto));

    ini.Escrever(kReferencia, QStringLiteral("tipoGNRe"), TipoGNREParaTexto(g.tipoGNRE));
    ini.Escrever(kReferencia, QStringLiteral("convenio"), g.c15_convenio);
    ini.Escrever(kReferencia, QStringLiteral("receita"), inteiro(g.c02_receita));
    ini.Escrever(kReferencia, QStringLiteral("ufFavorecida"), g.c01_UfFavorecida);
    // Both dates go out through IniTextoDataHora and come back through IniData, so the two have to
    // agree on the text form.
    ini.Escrever(kReferencia, QStringLiteral("dataVencimento"), IniTextoDataHora(g.c14_dataVencimento));
    ini.Escrever(kReferencia, QStringLiteral("dataPagamento"), IniTextoDataHora(g.c33_dataPagamento));
    ini.Escrever(kReferencia, QStringLiteral("referenciaAno"), inteiro(g.referencia.ano));
    ini.Escrever(kReferencia, QStringLiteral("referenciaMes"), g.referencia.mes);
    ini.Escrever(kReferencia, QStringLiteral("referenciaPeriodo"), inteiro(g.referencia.periodo));
    ini.Escrever(kReferencia, QStringLiteral("ValorTotal"), IniTextoDecimal(g.c10_valorTotal));
    ini.Escrever(kReferencia, QStringLiteral("ValorPrincipal"), IniTextoDecimal(g.c06_valorPrincipal));
    ini.Escrever(kReferencia, QStringLiteral("ValorFECP"), IniTextoDecimal(g.ValorFECP));
    ini.Escrever(kReferencia, QStringLiteral("TotalFECP"), IniTextoDecimal(g.TotalFECP));
    ini.Escrever(kReferencia, QStringLiteral("JurosFECP"), IniTextoDecimal(g.JurosFECP));
    ini.Escrever(kReferencia, QStringLiteral("AtualMonetFECP"), IniTextoDecimal(g.AtualMonetFECP));
    ini.Escrever(kReferencia, QStringLiteral("MultaICMS"), IniTextoDecimal(g.MultaICMS));
    ini.Escrever(kReferencia, QStringLiteral("JurosICMS"), IniTextoDecimal(g.JurosICMS));
    ini.Escrever(kReferencia, QStringLiteral("AtualMonetICMS"), IniTextoDecimal(g.AtualMonetICMS));

    ini.Escrever(kDestinatario, QStringLiteral("tipo"), inteiro(g.c34_tipoIdentificacaoDestinatario));
    ini.Escrever(kDestinatario, QStringLiteral("ie"), g.c36_inscricaoEstadualDestinatario);
    ini.Escrever(kDestinatario, QStringLiteral("id"), g.c35_idContribuinteDestinatario);
    ini.Escrever(kDestinatario, QStringLiteral("razaosocial"), g.c37_razaoSocialDestinatario);
    ini.Escrever(kDestinatario, QStringLiteral("cidade"), g.c38_municipioDestinatario);

    // The list counts from 0 and the sections from 1: index 0 goes to CampoExtra1, index 1 to
    // CampoExtra2. The numbers have no gaps, because the reader stops at the first one it does not
    // find.
    for (int i = 0; i < g.camposExtras.Count(); ++i) {
        const TCampoExtra &c = g.camposExtras[i];
        const QString secao = kCampoExtra + QString::number(i + 1);
        ini.Escrever(secao, QStringLiteral("codigo"), inteiro(c.codigo));
        ini.Escrever(secao, QStringLiteral("tipo"), c.tipo);
        ini.Escrever(secao, QStringLiteral("valor"), c.valor);
    }
    return ini.Texto();
}

void LerGNReIni(TGNRE &g, const QString &AIniString)
{
    const TNFeIniTexto ini = CarregarIniArgumento(AIniString);
    const auto texto = [&ini](const QString &s, const char *k, const QString &padrao = {}) {
        return ini.Ler(s, QString::fromLatin1(k), padrao);
    };
    // Inside this function the name means reading and hides the writing helper above. The default
    // is applied by the conversion; the lookup itself is given none.
    const auto inteiro = [&ini](const QString &s, const char *k, int padrao = 0) {
        return IniInteiro(ini.Ler(s, QString::fromLatin1(k)), padrao);
    };
    const auto decimal = [&ini](const QString &s, const char *k) {
        return IniDecimal(ini.Ler(s, QString::fromLatin1(k)), Currency());
    };
    // Presence is tested for the section, not for each key. Once the section exists, all its
    // fields are assigned, so a text with only "UF" here also resets the type to 0 and empties the
    // address. The next three sections work the same way.
    if (ini.SecaoExiste(kEmitente)) {
        g.c27_tipoIdentificacaoEmitente = inteiro(kEmitente, "tipo");
        g.c17_inscricaoEstadualEmitente = texto(kEmitente, "IE");
        g.c03_idContribuinteEmitente = texto(kEmitente, "id", QStringLiteral("cnpjcpf"));
        g.c16_razaoSocialEmitente = texto(kEmitente, "RazaoSocial", QStringLiteral("nome"));
        g.c18_enderecoEmitente = texto(kEmitente, "Endereco");
        g.c19_municipioEmitente = texto(kEmitente, "Cidade");
        g.c20_ufEnderecoEmitente = texto(kEmitente, "UF");
        g.c21_cepEmitente = texto(kEmitente, "Cep");
        g.c22_telefoneEmitente = texto(kEmitente, "Telefone");
    }
    if (ini.SecaoExiste(kComplemento)) {
        g.c42_identificadorGuia = texto(kComplemento, "IdentificadorGuia");
        g.c28_tipoDocOrigem = inteiro(kComplemento, "tipoDocOrigem");
        g.c04_docOrigem = texto(kComplemento, "DocOrigem");
        g.c25_detalhamentoReceita = inteiro(kComplemento, "detalhamentoReceita");
        g.c26_produto = inteiro(kComplemento, "produto");
    }
    if (ini.SecaoExiste(kReferencia)) {
        bool ok = false;
        // The call needs ok, but the returned type is taken without looking at it.
        g.tipoGNRE = TextoParaTipoGNRE(ok, texto(kReferencia, "tipoGNRe", QStringLiteral("0")));
        g.c15_convenio = texto(kReferencia, "convenio");
        g.c02_receita = inteiro(kReferencia, "receita");
        g.c01_UfFavorecida = texto(kReferencia, "ufFavorecida");
        // A date that does not read raises here, after the issuer and complement sections have
        // already been assigned. A caller that catches the error holds a partly changed guide.
        g.c14_dataVencimento = IniData(texto(kReferencia, "dataVencimento"));
        g.c33_dataPagamento = IniData(texto(kReferencia, "dataPagamento"));
        g.referencia.ano = inteiro(kReferencia, "referenciaAno");
        g.referencia.mes = texto(kReferencia, "referenciaMes");
        // The writer produces no such key, so a text made by GerarGNReIni brings back 1 here,
        // whatever number the guide had.
        g.referencia.parcela = inteiro(kReferencia, "referenciaParcela", 1);
        g.referencia.periodo = inteiro(kReferencia, "referenciaPeriodo");
        g.c10_valorTotal = decimal(kReferencia, "ValorTotal");
        g.c06_valorPrincipal = decimal(kReferencia, "ValorPrincipal");
        g.ValorFECP = decimal(kReferencia, "ValorFECP");
        g.TotalFECP = decimal(kReferencia, "TotalFECP");
        g.MultaFECP = decimal(kReferencia, "MultaFECP");
        g.JurosFECP = decimal(kReferencia, "JurosFECP");
        g.AtualMonetFECP = decimal(kReferencia, "AtualMonetFECP");
        g.MultaICMS = decimal(kReferencia, "MultaICMS");
        g.JurosICMS = decimal(kReferencia, "JurosICMS");
        g.AtualMonetICMS = decimal(kReferencia, "AtualMonetICMS");
    }
    if (ini.SecaoExiste(kDestinatario)) {
        g.c34_tipoIdentificacaoDestinatario = inteiro(kDestinatario, "tipo");
        g.c36_inscricaoEstadualDestinatario = texto(kDestinatario, "ie");
        g.c35_idContribuinteDestinatario = texto(kDestinatario, "id", QStringLiteral("cnpjcpf"));
        g.c37_razaoSocialDestinatario = texto(kDestinatario, "razaosocial", QStringLiteral("nome"));
        g.c38_municipioDestinatario = texto(kDestinatario, "cidade");
    }
    // Unlike the sections above, the extra fields are replaced in every case: a text without them
    // leaves the list empty. Clearing first also keeps a second reading from adding duplicates.
    g.camposExtras.Clear();
    const auto lerExtra = [&](const QString &secao) {
        TCampoExtra &c = g.camposExtras.New();
        c.codigo = inteiro(secao, "codigo");
        c.tipo = texto(secao, "tipo");
        c.valor = texto(secao, "valor");
    };
    // A section counts as present when its "codigo" is not empty. With CampoExtra1 and CampoExtra2
    // filled, the lookup for 3 comes back empty and ends the loop. With 1 and 3 only, 3 is never
    // reached.
    for (int i = 1;; ++i) {
        const QString secao = kCampoExtra + QString::number(i);
        if (texto(secao, "codigo").isEmpty())
            break;
        lerExtra(secao);
    }
    // The bare section is used only when no numbered one was read, so a single extra field may
    // come without a number.
    if (g.camposExtras.isEmpty() && ini.SecaoExiste(kCampoExtra))
        lerExtra(kCampoExtra);
}

} // namespace tavil::fiscal::gnre
