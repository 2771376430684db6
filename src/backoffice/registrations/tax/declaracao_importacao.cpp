/*
 * Checks an import declaration and prepares two of its values, the intermediation code and the
 * rounded import tax. Validation stops at the first failure, so the order of the checks decides
 * which message and control the user gets. It shows nothing itself: the caller receives the
 * message, its kind and the column name.
 */
#include "backoffice/registrations/tax/declaracao_importacao.h"

#include "shared/routines/text/documents.h"

namespace tavil::backoffice {

using platform::MessageKind;

const QStringList &FormasIntermediacao()
{
    static const QStringList formas = {QStringLiteral("1=Importação por conta própria"),
                                       QStringLiteral("2=Importação por conta e ordem"),
                                       QStringLiteral("3=Importação por encomenda")};
    return formas;
}

QString CodigoIntermediacao(const QString &item)
{
    // A text without "=" comes back whole, so both "2=Importação por conta e ordem" and a stored
    // "2" give "2".
    return item.section(u'=', 0, 0).trimmed();
}

RecusaDeclaracao ValidaDeclaracaoImportacao(const DeclaracaoImportacao &d)
{
    auto recusa = [](const QString &mensagem, MessageKind tipo, const char *campo) {
        return RecusaDeclaracao{mensagem, tipo, QString::fromLatin1(campo)};
    };
    // The rows stand in reporting order. Amounts count as missing only when the optional is empty,
    // so a typed 0.00 passes. The captions hold accented letters, hence fromUtf8 below.
    struct Obrigatorio
    {
        bool vazio;
        const char *legenda;
        const char *campo;
    } obrigatorios[] = {
        {d.numDecl.trimmed().isEmpty(), "Número do Documento de Importação (DI/DSI/DA)", "NUM_DECL"},
        {!d.dtRegDecl.isValid(), "Data de Registro da DI/DSI/DA", "DT_REGDECL"},
        {d.locDesemb.trimmed().isEmpty(), "Local de Desembaraço", "LOC_DESEMB"},
        {d.ufDesemb.trimmed().isEmpty(), "UF do Desembaraço Aduaneiro", "UF_DESEMB"},
        {!d.dtDesemb.isValid(), "Data do Desembaraço Aduaneiro", "DT_DESEMB"},
        {d.codExportador.trimmed().isEmpty(), "Código do Exportador", "COD_EXPORTADOR"},
        {d.numAdicao.trimmed().isEmpty(), "Número da Adição", "NUM_ADICAO"},
        {d.seqAdicao.trimmed().isEmpty(), "Sequencial de adições", "SEQ_ADICAO"},
        {d.codFabEst.trimmed().isEmpty(), "Código do fabricante estrangeiro", "COD_FABEST"},
        {!d.vlrDesItem, "Valor do desconto do item da DI - Adição", "VLR_DESITEM"},
        {!d.vlrBcIImpI, "Base de Cálculo do Imposto Importação", "VLR_BCIIMPI"},
        {!d.vlrImpImp, "Valor do Imposto de Importação", "VLR_IMPIMP"},
        {!d.vlrImpIof, "Valor IOF - Imposto sobre Operações Financeiras ", "VLR_IMPIOF"},
    };
    for (const auto &o : obrigatorios)
        if (o.vazio)
            return recusa(CampoObrigatorio(QString::fromUtf8(o.legenda)), MessageKind::Information, o.campo);

    const QString codigo = CodigoIntermediacao(d.tpIntermedio);
    // Forms 2 and 3 involve a third party, so its CNPJ is required and validated only for them. A
    // blank UF is reported before an invalid CNPJ.
    if (codigo == QLatin1String("2") || codigo == QLatin1String("3")) {
        if (d.cnpj.trimmed().isEmpty())
            return recusa(CampoObrigatorio(QStringLiteral("CNPJ do Adquirente ou do Encomendante")),
                          MessageKind::Warning, "CNPJ");
        if (d.ufTerceiro.trimmed().isEmpty())
            return recusa(CampoObrigatorio(QStringLiteral("UF do Adquirente ou do Encomendante")),
                          MessageKind::Warning, "UF_TERCEIRO");
        if (!shared::ValidaCnpjCpf(d.cnpj))
            return recusa(QStringLiteral("CNPJ inválido."), MessageKind::Warning, "CNPJ");
    }
    if (d.idViaTransp == 0)
        return recusa(CampoNaoSelecionado(QStringLiteral("Via de Transporte Internacional")),
                      MessageKind::Warning, "ID_VIA_TRANSP");
    // Forms 2 and 3 have already passed this test above, so it acts on form 1 or when no form is
    // chosen. With both the UF and the form blank, the UF is reported first.
    if (d.ufTerceiro.trimmed().isEmpty())
        return recusa(CampoNaoSelecionado(QStringLiteral("UF do Adquirente ou do Encomendante")),
                      MessageKind::Warning, "UF_TERCEIRO");
    if (codigo.isEmpty())
        return recusa(CampoNaoSelecionado(QStringLiteral("Forma de Importação quanto a Intermediação")),
                      MessageKind::Warning, "TPINTERMEDIO");
    // The drawback number is optional: blank passes, 10 characters are refused, 11 pass.
    if (!d.nDraw.isEmpty() && d.nDraw.size() < 11)
        return recusa(QStringLiteral("Número do ato concessório de Drawback deve possuir 11 dígitos."),
                      MessageKind::Warning, "NDRAW");
    // The empty message is what makes recusada() false.
    return {};
}

ValorOpcional ArredondaImpostoImportacao(const ValorOpcional &valor)
{
    // An unfilled tax stays unfilled instead of becoming 0; 10.126 becomes 10.13.
    if (!valor)
        return valor;
    return valor->rounded(2);
}

} // namespace tavil::backoffice
