/*
 * Serializes one guide by appending fields to the shared Gerador, which gathers both the text and
 * the alerts. GerarXml clears what an earlier run left, picks the method for the layout and takes
 * its result from the alert list. The two layout methods read the same model but differ in tags,
 * nesting and treatment of absent values. The order of the calls is the order of the elements, and
 * a group opened by name is closed by a second call with a leading slash. The taxpayer's
 * identification and the test for a reference period are shared by both layouts.
 */
#include "fiscal/gnre/gnre_writer.h"

#include "fiscal/dfe/field_validators.h"
#include "fiscal/gnre/gnre_model.h"

namespace tavil::fiscal::gnre {

namespace {

using T = TfscTipoCampo;

// The leading blank lets these two be appended straight to a label: kIE + kEmitente gives
// "Inscrição Estadual Emitente".
const QString kEmitente = QStringLiteral(" Emitente");
const QString kDestinatario = QStringLiteral(" Destinatário");
const QString kSiglaUF = QStringLiteral("Sigla da UF");
const QString kIE = QStringLiteral("Inscrição Estadual");
const QString kMunicipio = QStringLiteral("Código IBGE do município");

// Builds the attribute with the code padded to two digits: 7 becomes tipo="07" and 10 becomes
// tipo="10".
QString atributoTipo(int codigo)
{
    return QStringLiteral("tipo=\"%1\"").arg(codigo, 2, 10, QLatin1Char('0'));
}

} // namespace

// Versions other than ve100 take the 2.00 path. Alerts do not interrupt the writing, so a false
// result can come with a full text in Gerador.
bool TGNREW::GerarXml()
{
    // The result below is read from this list, so an alert left by an earlier run would make a
    // valid guide fail; uncleared text would likewise mix with the new one.
    Gerador.ListaDeAlertas.clear();
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ArquivoFormatoTXT.clear();
    if (Versao == TVersaoGNRE::ve100)
        GerarXml1();
    else
        GerarXml2();
    return Gerador.ListaDeAlertas.isEmpty();
}

// Writes the CNPJ when tipo is 1 and the CPF for every other value, inside the group the caller
// has opened. A number that fails its check raises an alert but is still handed to wCampo. The
// sufixo tells the alerts of the two taxpayers apart, since both use the same tag names.
void TGNREW::identificacao(int tipo, const QString &id, const QString &sufixo)
{
    if (tipo == 1) {
        QString numero = id;
        // The id may arrive wrapped in its own tag; the validator needs the bare number, so the
        // tags are taken off a copy.
        numero.remove(QStringLiteral("<CNPJ>")).remove(QStringLiteral("</CNPJ>"));
        if (!CNPJValido(numero))
            Gerador.wAlerta({}, QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)") + sufixo,
                            kAlertaConteudoInvalido);
        Gerador.wCampo(T::tcStr, {}, QStringLiteral("CNPJ"), 14, 14, 1, id,
                       QStringLiteral("CNPJ(MF)") + sufixo);
        return;
    }
    QString numero = id;
    numero.remove(QStringLiteral("<CPF>")).remove(QStringLiteral("</CPF>"));
    if (!CPFValido(numero))
        Gerador.wAlerta({}, QStringLiteral("CPF"), QStringLiteral("CPF") + sufixo, kAlertaConteudoInvalido);
    Gerador.wCampo(T::tcStr, {}, QStringLiteral("CPF"), 11, 11, 1, id, QStringLiteral("CPF") + sufixo);
}

// Decides whether the reference group is opened at all, which avoids an empty element. A periodo
// of 0 is a real value and a negative one means absent, whereas ano and parcela count as absent at
// 0. With periodo 0 and the rest empty the group is still written.
bool TGNREW::temReferencia() const
{
    const TReferencia &r = m_gnre.referencia;
    return r.periodo >= 0 || !r.mes.isEmpty() || r.ano > 0 || r.parcela > 0;
}

// Layout 1.00 is flat: apart from the identifications, the reference and the extra fields,
// everything sits directly under TDadosGNRE. The elements do not follow the numbers in their names
// (c25 to c27 come before c03), so keep the sequence when adding one.
void TGNREW::GerarXml1()
{
    TGerador &g = Gerador;
    const TGNRE &n = m_gnre;
    g.wGrupo(QStringLiteral("TDadosGNRE"));
    g.wCampo(T::tcStr, {}, QStringLiteral("c01_UfFavorecida"), 2, 2, 1, n.c01_UfFavorecida,
             kSiglaUF + QStringLiteral(" Favorecida"));
    g.wCampo(T::tcInt, {}, QStringLiteral("c02_receita"), 6, 6, 1, n.c02_receita);
    // Optional numbers are tested here because 0 stands for "not filled in"; without the test a 0
    // would be passed on as if it were a value.
    if (n.c25_detalhamentoReceita > 0)
        g.wCampo(T::tcInt, {}, QStringLiteral("c25_detalhamentoReceita"), 6, 6, 1, n.c25_detalhamentoReceita);
    if (n.c26_produto > 0)
        g.wCampo(T::tcInt, {}, QStringLiteral("c26_produto"), 1, 4, 1, n.c26_produto);
    if (n.c27_tipoIdentificacaoEmitente > 0)
        g.wCampo(T::tcInt, {}, QStringLiteral("c27_tipoIdentificacaoEmitente"), 1, 1, 1,
                 n.c27_tipoIdentificacaoEmitente);
    // The group depends on the id alone. The issuer's name, address and state registration are
    // tested one by one further down and can appear without it.
    if (!n.c03_idContribuinteEmitente.isEmpty()) {
        g.wGrupo(QStringLiteral("c03_idContribuinteEmitente"));
        identificacao(n.c27_tipoIdentificacaoEmitente, n.c03_idContribuinteEmitente, kEmitente);
        g.wGrupo(QStringLiteral("/c03_idContribuinteEmitente"));
    }
    if (n.c28_tipoDocOrigem > 0)
        g.wCampo(T::tcInt, {}, QStringLiteral("c28_tipoDocOrigem"), 2, 2, 1, n.c28_tipoDocOrigem);
    if (!n.c04_docOrigem.isEmpty())
        g.wCampo(T::tcStr, {}, QStringLiteral("c04_docOrigem"), 1, 18, 1, n.c04_docOrigem);
    if (n.c06_valorPrincipal > 0)
        g.wCampo(T::tcDe2, {}, QStringLiteral("c06_valorPrincipal"), 1, 15, 1, n.c06_valorPrincipal);
    if (n.c10_valorTotal > 0)
        g.wCampo(T::tcDe2, {}, QStringLiteral("c10_valorTotal"), 1, 15, 1, n.c10_valorTotal);
    g.wCampo(T::tcDat, {}, QStringLiteral("c14_dataVencimento"), 10, 10, 1, n.c14_dataVencimento);
    // Optional texts go through this helper, which skips an empty value before wCampo sees it. The
    // two numbers are the minimum and maximum length given to wCampo.
    const auto texto = [&g](const char *tag, int min, int max, const QString &valor,
                            const QString &descricao = {}) {
        if (!valor.isEmpty())
            g.wCampo(T::tcStr, {}, QString::fromLatin1(tag), min, max, 1, valor, descricao);
    };
    texto("c15_convenio", 1, 30, n.c15_convenio);
    texto("c16_razaoSocialEmitente", 1, 60, n.c16_razaoSocialEmitente);
    texto("c17_inscricaoEstadualEmitente", 2, 16, n.c17_inscricaoEstadualEmitente, kIE + kEmitente);
    texto("c18_enderecoEmitente", 1, 60, n.c18_enderecoEmitente);
    texto("c19_municipioEmitente", 1, 5, n.c19_municipioEmitente, kMunicipio + kEmitente);
    texto("c20_ufEnderecoEmitente", 2, 2, n.c20_ufEnderecoEmitente, kSiglaUF + kEmitente);
    texto("c21_cepEmitente", 8, 8, n.c21_cepEmitente, QStringLiteral("CEP") + kEmitente);
    texto("c22_telefoneEmitente", 6, 11, n.c22_telefoneEmitente, QStringLiteral("Telefone") + kEmitente);
    if (n.c34_tipoIdentificacaoDestinatario > 0)
        g.wCampo(T::tcInt, {}, QStringLiteral("c34_tipoIdentificacaoDestinatario"), 1, 1, 1,
                 n.c34_tipoIdentificacaoDestinatario);
    if (!n.c35_idContribuinteDestinatario.isEmpty()) {
        g.wGrupo(QStringLiteral("c35_idContribuinteDestinatario"));
        identificacao(n.c34_tipoIdentificacaoDestinatario, n.c35_idContribuinteDestinatario, kDestinatario);
        g.wGrupo(QStringLiteral("/c35_idContribuinteDestinatario"));
    }
    texto("c36_inscricaoEstadualDestinatario", 2, 16, n.c36_inscricaoEstadualDestinatario,
          kIE + kDestinatario);
    texto("c37_razaoSocialDestinatario", 1, 60, n.c37_razaoSocialDestinatario,
          QStringLiteral("Razão social ou Nome") + kDestinatario);
    texto("c38_municipioDestinatario", 1, 5, n.c38_municipioDestinatario, kMunicipio + kDestinatario);
    g.wCampo(T::tcDat, {}, QStringLiteral("c33_dataPagamento"), 10, 10, 0, n.c33_dataPagamento);
    if (temReferencia()) {
        const TReferencia &r = n.referencia;
        g.wGrupo(QStringLiteral("c05_referencia"));
        if (r.periodo >= 0)
            g.wCampo(T::tcInt, {}, QStringLiteral("periodo"), 1, 1, 1, r.periodo);
        // The model keeps the month as text but this layout passes it as an integer of width 2, so
        // "03" is handed over as 3. Text that is not a number converts to 0.
        if (!r.mes.isEmpty())
            g.wCampo(T::tcInt, {}, QStringLiteral("mes"), 2, 2, 1, r.mes.trimmed().toInt());
        if (r.ano > 0)
            g.wCampo(T::tcInt, {}, QStringLiteral("ano"), 4, 4, 1, r.ano);
        if (r.parcela > 0)
            g.wCampo(T::tcInt, {}, QStringLiteral("parcela"), 1, 3, 1, r.parcela);
        g.wGrupo(QStringLiteral("/c05_referencia"));
    }
    // The outer group is opened only for a non-empty list, so a guide with no extra fields gets no
    // empty c39_camposExtras.
    if (!n.camposExtras.isEmpty()) {
        g.wGrupo(QStringLiteral("c39_camposExtras"));
        for (const auto &c : n.camposExtras) {
            g.wGrupo(QStringLiteral("campoExtra"));
            g.wCampo(T::tcInt, {}, QStringLiteral("codigo"), 1, 3, 1, c->codigo);
            g.wCampo(T::tcStr, {}, QStringLiteral("tipo"), 1, 1, 1, c->tipo);
            g.wCampo(T::tcStr, {}, QStringLiteral("valor"), 1, 100, 1, c->valor);
            g.wGrupo(QStringLiteral("/campoExtra"));
        }
        g.wGrupo(QStringLiteral("/c39_camposExtras"));
    }
    texto("c42_identificadorGuia", 1, 10, n.c42_identificadorGuia);
    g.wGrupo(QStringLiteral("/TDadosGNRE"));
}

void TGNREW::GerarXml2()
{
    TGerador &g = Gerador;
    const TGNRE &n = m_gnre;
    // The attribute belongs to the opening call alone; the closing call at the end names just the
    // element.
    g.wGrupo(QStringLiteral("TDadosGNRE versao=\"2.00\""));
    g.wCampo(T::tcStr, {}, QStringLiteral("ufFavorecida"), 2, 2, 1, n.c01_UfFavorecida,
             kSiglaUF + QStringLiteral(" Favorecida"));
    g.wCampo(T::tcStr, {}, QStringLiteral("tipoGnre"), 1, 1, 1, TipoGNREParaTexto(n.tipoGNRE),
             QStringLiteral("Tipo de GNRE"));
    // Here the id governs the whole block: without it the issuer's name, address and state
    // registration are left out too, unlike in layout 1.00.
    if (!n.c03_idContribuinteEmitente.isEmpty()) {
        g.wGrupo(QStringLiteral("contribuinteEmitente"));
        g.wGrupo(QStringLiteral("identificacao"));
        identificacao(n.c27_tipoIdentificacaoEmitente, n.c03_idContribuinteEmitente, kEmitente);
        g.wCampo(T::tcStr, {}, QStringLiteral("IE"), 2, 16, 0, n.c17_inscricaoEstadualEmitente,
                 kIE + kEmitente);
        g.wGrupo(QStringLiteral("/identificacao"));
        g.wCampo(T::tcStr, {}, QStringLiteral("razaoSocial"), 1, 60, 0, n.c16_razaoSocialEmitente);
        g.wCampo(T::tcStr, {}, QStringLiteral("endereco"), 1, 60, 0, n.c18_enderecoEmitente);
        g.wCampo(T::tcStr, {}, QStringLiteral("municipio"), 1, 5, 0, n.c19_municipioEmitente,
                 kMunicipio + kEmitente);
        g.wCampo(T::tcStr, {}, QStringLiteral("uf"), 2, 2, 0, n.c20_ufEnderecoEmitente, kSiglaUF + kEmitente);
        g.wCampo(T::tcStr, {}, QStringLiteral("cep"), 8, 8, 0, n.c21_cepEmitente,
                 QStringLiteral("CEP") + kEmitente);
        g.wCampo(T::tcStr, {}, QStringLiteral("telefone"), 6, 11, 0, n.c22_telefoneEmitente,
                 QStringLiteral("Telefone") + kEmitente);
        g.wGrupo(QStringLiteral("/contribuinteEmitente"));
    }
    // The model holds the data of a single revenue, so the list always carries exactly one item.
    g.wGrupo(QStringLiteral("itensGNRE"));
    g.wGrupo(QStringLiteral("item"));
    g.wCampo(T::tcInt, {}, QStringLiteral("receita"), 6, 6, 1, n.c02_receita);
    // Optional integers: a 0 counts as absent.
    if (n.c25_detalhamentoReceita > 0)
        g.wCampo(T::tcInt, {}, QStringLiteral("detalhamentoReceita"), 6, 6, 0, n.c25_detalhamentoReceita);
    // The kind of document travels as an attribute of the number instead of in an element of its
    // own, so it is dropped when there is no number.
    if (!n.c04_docOrigem.isEmpty())
        g.wCampo(T::tcStr, {}, QStringLiteral("documentoOrigem"), 1, 18, 1, n.c04_docOrigem, {}, true,
                 atributoTipo(n.c28_tipoDocOrigem));
    if (n.c26_produto > 0)
        g.wCampo(T::tcInt, {}, QStringLiteral("produto"), 1, 4, 0, n.c26_produto);
    if (temReferencia()) {
        const TReferencia &r = n.referencia;
        g.wGrupo(QStringLiteral("referencia"));
        // Compared with >= because 0 is a valid period; a test for > 0 would lose it.
        if (r.periodo >= 0)
            g.wCampo(T::tcInt, {}, QStringLiteral("periodo"), 1, 1, 1, r.periodo);
        g.wCampo(T::tcStr, {}, QStringLiteral("mes"), 2, 2, 0, r.mes);
        if (r.ano > 0)
            g.wCampo(T::tcInt, {}, QStringLiteral("ano"), 4, 4, 0, r.ano);
        if (r.parcela > 0)
            g.wCampo(T::tcInt, {}, QStringLiteral("parcela"), 1, 3, 0, r.parcela);
        g.wGrupo(QStringLiteral("/referencia"));
    }
    // A date of value 0 is an unset one, and the element is left out for it. Layout 1.00 hands the
    // due date to wCampo without this test.
    if (n.c14_dataVencimento.value() > 0)
        g.wCampo(T::tcDat, {}, QStringLiteral("dataVencimento"), 10, 10, 1, n.c14_dataVencimento);
    // Each amount is paired with the code that identifies it in the tipo attribute. The codes and
    // their order match the table in xml::lerValores, which reads such elements back, so a change
    // here needs one there.
    const std::pair<int, Currency> valores[] = {
        {11, n.c06_valorPrincipal}, {12, n.ValorFECP},      {21, n.c10_valorTotal}, {22, n.TotalFECP},
        {31, n.MultaICMS},          {32, n.MultaFECP},      {41, n.JurosICMS},      {42, n.JurosFECP},
        {51, n.AtualMonetICMS},     {52, n.AtualMonetFECP},
    };
    // Amounts share one tag and differ by attribute: a principal of 150.00 gives a valor element
    // with tipo="11". Zero or negative amounts are skipped.
    for (const auto &[codigo, valor] : valores) {
        if (valor > 0)
            g.wCampo(T::tcDe2, {}, QStringLiteral("valor"), 1, 15, 1, valor, {}, true,
                     QStringLiteral("tipo=\"%1\"").arg(codigo));
    }
    g.wCampo(T::tcStr, {}, QStringLiteral("convenio"), 1, 30, 0, n.c15_convenio);
    // As with the issuer, the recipient's name, city and state registration depend on the id being
    // present.
    if (!n.c35_idContribuinteDestinatario.isEmpty()) {
        g.wGrupo(QStringLiteral("contribuinteDestinatario"));
        g.wGrupo(QStringLiteral("identificacao"));
        identificacao(n.c34_tipoIdentificacaoDestinatario, n.c35_idContribuinteDestinatario, kDestinatario);
        g.wCampo(T::tcStr, {}, QStringLiteral("IE"), 2, 16, 0, n.c36_inscricaoEstadualDestinatario,
                 kIE + kDestinatario);
        g.wGrupo(QStringLiteral("/identificacao"));
        g.wCampo(T::tcStr, {}, QStringLiteral("razaoSocial"), 1, 60, 0, n.c37_razaoSocialDestinatario,
                 QStringLiteral("Razão social ou Nome") + kDestinatario);
        g.wCampo(T::tcStr, {}, QStringLiteral("municipio"), 1, 5, 0, n.c38_municipioDestinatario,
                 kMunicipio + kDestinatario);
        g.wGrupo(QStringLiteral("/contribuinteDestinatario"));
    }
    // The extra fields carry just codigo and valor in this layout; the tipo written by layout 1.00
    // has no element here.
    if (!n.camposExtras.isEmpty()) {
        g.wGrupo(QStringLiteral("camposExtras"));
        for (const auto &c : n.camposExtras) {
            g.wGrupo(QStringLiteral("campoExtra"));
            g.wCampo(T::tcInt, {}, QStringLiteral("codigo"), 1, 3, 1, c->codigo);
            g.wCampo(T::tcStr, {}, QStringLiteral("valor"), 1, 100, 1, c->valor);
            g.wGrupo(QStringLiteral("/campoExtra"));
        }
        g.wGrupo(QStringLiteral("/camposExtras"));
    }
    // The layout's bound for the control number: 1 to 20 digits (the portal returns 16).
    g.wCampo(T::tcStr, {}, QStringLiteral("numeroControle"), 1, 20, 0, n.numeroControle);
    g.wGrupo(QStringLiteral("/item"));
    g.wGrupo(QStringLiteral("/itensGNRE"));
    // The guide's amount is the FECP plus the principal, with the total standing in when there is
    // no positive principal. With FECP 20.00, principal 100.00 and total 150.00 the result is
    // 120.00: the total is not added on top.
    Currency valorGNRE;
    if (n.ValorFECP > 0)
        valorGNRE += n.ValorFECP;
    if (n.c06_valorPrincipal > 0)
        valorGNRE += n.c06_valorPrincipal;
    else if (n.c10_valorTotal > 0)
        valorGNRE += n.c10_valorTotal;
    // With no positive amount to sum, the element is omitted rather than written as zero.
    if (valorGNRE > 0)
        g.wCampo(T::tcDe2, {}, QStringLiteral("valorGNRE"), 1, 15, 1, valorGNRE);
    g.wCampo(T::tcDat, {}, QStringLiteral("dataPagamento"), 10, 10, 0, n.c33_dataPagamento);
    g.wCampo(T::tcStr, {}, QStringLiteral("identificadorGuia"), 1, 10, 0, n.c42_identificadorGuia);
    g.wGrupo(QStringLiteral("/TDadosGNRE"));
}

} // namespace tavil::fiscal::gnre
