/*
 * Turns the rows of a payables browse into a printed list of open accounts grouped by supplier.
 * The loader drops the paid rows, looks up the supplier of each remaining one and returns a sorted
 * table; the layout step builds the group, columns and totals; the configuration step binds the
 * table and fits the heading to the chosen detail. These steps meet only through names: the data
 * set, the fields and the report objects ending in Pagar. Configuration resizes objects that the
 * layout creates, so it has to run after it.
 */
#include "backoffice/reports/accounts/open_payables.h"

#include <algorithm>
#include <vector>

#include "backoffice/reports/accounts/accounts_by_chart.h"
#include "backoffice/reports/accounts/accounts_layout.h"
#include "backoffice/reports/registrations/report_sections.h"
#include "backoffice/reports/sales/sales_layout.h"
#include "platform/core/currency.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;
using platform::Currency;
using platform::db::Query;

namespace {

// Data set name shared by the layout's expressions and the binding in ConfiguraRelPagamentos; both
// must use the same text for the fields to resolve.
const char *const kDs = "frxDBDSContasPagar";
// The order here is the column order of the table. The loader fills its rows by position, and the
// sort and the grand total read columns 2 (DT_VENCTO), 3 (NOME) and 7 (VLR_CTAPAG) by number, so
// moving a field means changing those places too.
const char *const kCampos[] = {"DOCUMENTO",  "DT_EMISSAO", "DT_VENCTO", "NOME",      "ID_FORNEC",  "CNPJ",
                               "HISTORICO",  "VLR_CTAPAG", "CONTATO",   "DDD_CELUL", "DDD_COMER",  "DDD_FAX",
                               "FONE_CELUL", "FONE_COMER", "FONE_FAX",  "FONE_0800", "EMAIL_CONT", "ENDERECO",
                               "END_BAIRRO", "CIDADE",     "UF",        "END_CEP"};
// The heading lines of a supplier's group after the first (name and CNPJ): its contacts and address.
constexpr int kLinhasContato = 4;

} // namespace

// For example "Rua", "das Flores", "12", "Sala 3" gives "Rua das Flores, 12 - Sala 3"; with an
// empty number and a complement of spaces it gives "Rua das Flores".
QString EnderecoFornecedor(const QString &tipo, const QString &logradouro, const QString &numero,
                           const QString &complemento)
{
    QString e = tipo + QLatin1Char(' ') + logradouro;
    if (!numero.isEmpty())
        e += QStringLiteral(", ") + numero;
    // Trimming serves only the test; the complement is appended as it was stored.
    if (!complemento.trimmed().isEmpty())
        e += QStringLiteral(" - ") + complemento;
    return e;
}

std::shared_ptr<rep::TableReportData> CarregaContasPagarAbertas(platform::db::Connection &c,
                                                                const QList<QVariantMap> &linhas)
{
    // Prepared once and run again for each open row with another supplier key. The inner join on
    // the city is what makes a supplier without one return nothing.
    Query fornecedor(
        c, QStringLiteral("select fo.NOME, fo.CNPJ, fo.CONTATO, fo.DDD_CELUL, fo.FONE_CELUL, fo.DDD_COMER, "
                          "fo.FONE_COMER, fo.DDD_FAX, fo.FONE_FAX, fo.FONE_0800, fo.EMAIL_CONT, fo.END_TIPO, "
                          "fo.END_LOGRAD, fo.END_NUMERO, fo.END_COMPLE, fo.END_BAIRRO, fo.END_CEP, "
                          "cid.NOME as CIDADE, cid.SIGLA_UF as UF from TB_FORNECEDOR fo "
                          "inner join TB_CIDADE_SIS cid on cid.ID_CIDADE = fo.ID_CIDADE "
                          "where fo.ID_FORNEC = :PM_IDFORNECEDOR"));
    std::vector<QVariantList> linhasAbertas;
    for (const QVariantMap &l : linhas) {
        // A row map without the DT_PAGTO key also yields a null value, so it counts as open.
        if (!l.value(QStringLiteral("DT_PAGTO")).isNull())
            continue; // already paid
        // The query still holds the previous supplier's result, so it is closed before the
        // parameter changes and it is opened again.
        fornecedor.close();
        fornecedor.param(QStringLiteral("PM_IDFORNECEDOR"))
            .setInteger(l.value(QStringLiteral("ID_FORNEC")).toInt());
        fornecedor.open();
        // a supplier without its city gives no row: its contacts stay empty
        const bool achou = !fornecedor.eof();
        // Reads a supplier column as text, or an empty string when the lookup found no row, so the
        // fields of an empty result are not touched.
        const auto f = [&](const char *campo) {
            return achou ? fornecedor.field(QLatin1String(campo)).asString() : QString();
        };
        // Values follow the order of kCampos, 22 in all. The name and the key come from the browse
        // row, so the group heading still has them when the supplier lookup finds nothing. The
        // amount is converted to Currency here, which lets the later sum work on exact values.
        linhasAbertas.push_back({l.value(QStringLiteral("DOCUMENTO")),
                                 l.value(QStringLiteral("DT_EMISSAO")),
                                 l.value(QStringLiteral("DT_VENCTO")),
                                 l.value(QStringLiteral("NOME")),
                                 l.value(QStringLiteral("ID_FORNEC")),
                                 f("CNPJ"),
                                 l.value(QStringLiteral("HISTORICO")),
                                 QVariant::fromValue(MoedaLinhaBrowse(l.value(QStringLiteral("VLR_CTAPAG")))),
                                 f("CONTATO"),
                                 f("DDD_CELUL"),
                                 f("DDD_COMER"),
                                 f("DDD_FAX"),
                                 f("FONE_CELUL"),
                                 f("FONE_COMER"),
                                 f("FONE_FAX"),
                                 f("FONE_0800"),
                                 f("EMAIL_CONT"),
                                 achou ? QVariant(EnderecoFornecedor(f("END_TIPO"), f("END_LOGRAD"),
                                                                     f("END_NUMERO"), f("END_COMPLE")))
                                       : QVariant(QString()),
                                 f("END_BAIRRO"),
                                 f("CIDADE"),
                                 f("UF"),
                                 f("END_CEP")});
    }
    // Supplier name first, then due date; being stable, the sort leaves rows equal in both in the
    // browse's order. The name comparison is case-sensitive and goes by character code, not by the
    // locale's alphabet.
    std::stable_sort(linhasAbertas.begin(), linhasAbertas.end(),
                     [](const QVariantList &a, const QVariantList &b) {
                         const int nome = QString::compare(a.at(3).toString(), b.at(3).toString());
                         return nome != 0 ? nome < 0 : a.at(2).toDate() < b.at(2).toDate();
                     });
    QStringList campos;
    for (const char *campo : kCampos)
        campos << QLatin1String(campo);
    auto r = std::make_shared<rep::TableReportData>(campos);
    for (const QVariantList &l : linhasAbertas)
        r->addRow(l);
    return r;
}

// Builds the fixed structure with all the contact lines present; ConfiguraRelPagamentos later
// hides them if they are not wanted.
void MontaRelPagamentos(rep::Report &r)
{
    LinhaFiltroContabil(r);
    const QString ds = QLatin1String(kDs);
    const QString m = MascaraValorContabil();
    // Wraps a field name as a report expression: "NOME" becomes "[frxDBDSContasPagar.NOME]".
    const auto campo = [&ds](const char *c) { return QStringLiteral("[%1.%2]").arg(ds, QLatin1String(c)); };
    // Five heading lines: name and CNPJ, then the contact lines counted by kLinhasContato. Adding
    // or removing one means changing that constant, or the heading height and the column titles no
    // longer match. Likewise, the five columns are the ones the loop over MMColPagar moves.
    rep::Band &gf = GrupoContabil(
        r, ds, QStringLiteral("Pagar"), QStringLiteral("ID_FORNEC"),
        {QStringLiteral("Fornecedor: %1    CNPJ: %2").arg(campo("NOME"), campo("CNPJ")),
         QStringLiteral("Contato: %1    Fone Comerc.: (%2) %3    Fone Fax.: (%4) %5")
             .arg(campo("CONTATO"), campo("DDD_COMER"), campo("FONE_COMER"), campo("DDD_FAX"),
                  campo("FONE_FAX")),
         QStringLiteral("Celular: (%1) %2    email: %3")
             .arg(campo("DDD_CELUL"), campo("FONE_CELUL"), campo("EMAIL_CONT")),
         QString::fromUtf8("Endereço: %1 - Bairro: %2").arg(campo("ENDERECO"), campo("END_BAIRRO")),
         QString::fromUtf8("Município: %1 - %2    Cep: %3")
             .arg(campo("CIDADE"), campo("UF"), campo("END_CEP"))},
        {{"Documento", "DOCUMENTO", 130},
         {"Dt. Emissão", "DT_EMISSAO", 80, QStringLiteral("dd/mm/yyyy")},
         {"Dt. Vencto", "DT_VENCTO", 80, QStringLiteral("dd/mm/yyyy")},
         {"Valor da Conta", "VLR_CTAPAG", 110, m},
         {"Histórico", "HISTORICO", 318}});
    // Adds up the amounts of the detail band MDPagar and starts again with each GHPagar group,
    // giving one total per supplier.
    r.addAggregate(QStringLiteral("TotFornecedor"), rep::AggregateFunction::Sum,
                   ds + QStringLiteral(".VLR_CTAPAG"), QStringLiteral("MDPagar"), rep::AggregateReset::Group,
                   QStringLiteral("GHPagar"));
    // Left 290 is the width of the three columns before the amount (130 + 80 + 80) and 110 is the
    // amount's own width, so the total prints right under its column.
    LinhaTotaisContabil(gf, QStringLiteral("MMTotFornecedor"), QStringLiteral("Total:"), 0,
                        {{"[TotFornecedor]", 290, 110}});
    AdicionaTotaisResumo(r, QStringLiteral("SBPagar"),
                         {{QString::fromUtf8("Total à Pagar: R$ "), QStringLiteral("TotalPagar")}});
}

// Needs a table with the columns of kCampos, since the amount is read by position, and `contas`
// must not be null; an empty table gives a total of zero.
void ConfiguraRelPagamentos(rep::Report &r, const std::shared_ptr<rep::TableReportData> &contas,
                            const QString &filtro, bool infoFor)
{
    DefineTituloContabil(r, QStringLiteral("Relatório de Pagamentos"));
    r.setDataSet(QLatin1String(kDs), contas);
    r.setVariable(QStringLiteral("Filtro"), filtro);
    r.setVariable(QStringLiteral("bInfoFor"), infoFor);
    // The grand total is summed in Currency and becomes a double only when handed to the report,
    // so no binary rounding builds up over the rows.
    Currency total;
    for (int i = 0; i < contas->rowCount(); ++i)
        total = total + MoedaLinhaBrowse(contas->value(i, 7));
    r.setVariable(QStringLiteral("TotalPagar"), total.toDouble());
    // without the contacts the heading is the name and CNPJ line over the column titles
    rep::Band *gh = r.findBand(QStringLiteral("GHPagar"));
    if (!gh)
        return;
    // Top margin 4, five text lines and 20 for the column titles. Without contacts four line
    // heights are taken off, leaving 4 + one line + 20. Both values start from constants and not
    // from the band's present height, so configuring the same report again with the other option
    // gives the right size.
    const double altura = 4 + (1 + kLinhasContato) * AlturaLinhaRelatorio + 20;
    const double recuo = infoFor ? 0 : kLinhasContato * AlturaLinhaRelatorio;
    gh->height = altura - recuo;
    for (int i = 1; i <= kLinhasContato; ++i)
        if (rep::TextObject *t = r.findText(QStringLiteral("MMGrupoPagar%1").arg(i)))
            t->visible = infoFor;
    // The column titles move up by the same amount the band shrinks: their top is 4 plus five
    // lines with contacts and 4 plus one line without.
    for (int i = 0; i < 5; ++i)
        if (rep::TextObject *t = r.findText(QStringLiteral("MMColPagar%1").arg(i)))
            t->top = 4 + (1 + kLinhasContato) * AlturaLinhaRelatorio - recuo;
}

} // namespace tavil::backoffice
