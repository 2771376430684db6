/*
 * Turns what a recorded sale left in the database into stable text and compares that text with a
 * stored expected file. DumpDaVenda walks the sale's tables in a fixed order and hands each query
 * to Despeja, which writes one line per row and leaves out the columns Volatil marks as changing
 * between runs. ConfereGolden then compares the dump line by line with the file of the given name,
 * or rewrites that file when the environment asks for it. Table order, row order and column filter
 * together decide the text, so changing one of them calls for regenerating the stored files.
 */
#include "gravacao_golden.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "platform/db/query.h"

namespace tavil::test::nfce {

using platform::db::Query;

namespace {

// The keys the generators give, the access key (an HMAC of the installation's secret) and the times kept as
// text.
bool Volatil(const platform::db::FieldInfo &f)
{
    // A name listed here is dropped from every table dumped, whatever its type; other keys, such
    // as ID_CLIENTE, stay in the comparison.
    static const QSet<QString> chaves = {
        QStringLiteral("ID_NFVENDA"), QStringLiteral("ID_NFVITEM"), QStringLiteral("ID_NUMPAG"),
        QStringLiteral("ID_NUMPAG_NFCE"), QStringLiteral("ID_CTAREC"), QStringLiteral("ID_REGISTRO"),
        QStringLiteral("ID_BAIXA"), QStringLiteral("ID_MOVTO"), QStringLiteral("ID_MOVTO_C"),
        QStringLiteral("ID_MOVTO_D"), QStringLiteral("ID_MOVDIARIO"), QStringLiteral("ID_NFE"),
        QStringLiteral("ID"), QStringLiteral("ID_CHEQUE"), QStringLiteral("ID_DOC_IMPORTADO"),
        QStringLiteral("ID_NFVENDA_VINCULO"), QStringLiteral("ID_LOCAL_ITEM"), QStringLiteral("ID_PDV_VENDA"),
        QStringLiteral("ID_PDV_VENDA_DIRETA"), QStringLiteral("ID_SERMOD"),
        // registered on first use: their keys depend on what ran before
        QStringLiteral("ID_BANDEIRA"), QStringLiteral("ID_ADMINISTRADORA")};
    using platform::db::ColumnType;
    // The due dates are the test's own; the other dates and times are the clock's.
    static const QSet<QString> vencimentos = {QStringLiteral("DT_VENCTO"), QStringLiteral("BOM_PARA")};
    // Must come before the general date test below, which would drop the due dates too. Only
    // columns of type Date get this exemption.
    if (f.type == ColumnType::Date && vencimentos.contains(f.name.toUpper()))
        return false;
    return chaves.contains(f.name.toUpper()) || f.name.toUpper().startsWith(QStringLiteral("HR_")) ||
           f.type == ColumnType::Date || f.type == ColumnType::Time || f.type == ColumnType::DateTime;
}

// Appends one line per row, in the form "rotulo: COL=value; COL=value". A row whose columns are
// all skipped still yields its label, so the number of rows is compared even then.
void Despeja(platform::db::Connection &c, const QString &rotulo, const QString &sql, QStringList &linhas)
{
    Query q(c, sql);
    for (q.open(); !q.eof(); q.next()) {
        QStringList v;
        for (int i = 0; i < q.fieldCount(); ++i) {
            const platform::db::FieldInfo &f = q.fieldInfo(i);
            if (Volatil(f))
                continue;
            // Null gets its own mark so that it differs from an empty text; trimming removes the
            // padding of fixed-width columns.
            v << f.name + QLatin1Char('=') +
                     (q.field(i).isNull() ? QStringLiteral("<null>") : q.field(i).asString().trimmed());
        }
        linhas << rotulo + QStringLiteral(": ") + v.join(QStringLiteral("; "));
    }
}

} // namespace

QString DumpDaVenda(platform::db::Connection &c, int id, const QStringList &extras)
{
    QStringList l;
    const QString n = QString::number(id);
    // The dumped table is aliased x and only x.* is selected, so conditions may join other tables
    // without their columns entering the dump.
    const auto tabela = [&](const char *t, const QString &onde, const QString &ordem) {
        const QString nome = QString::fromLatin1(t);
        Despeja(c, nome, QStringLiteral("select x.* from %1 x %2 order by %3").arg(nome, onde, ordem), l);
    };
    const QString daVenda = QStringLiteral("where x.ID_NFVENDA = ") + n;
    for (const char *t : {"TB_NFVENDA", "TB_NFVENDA_NOME", "TB_NFE", "TB_SAT", "TB_PDV_VENDA",
                          "TB_PDV_VENDA_DIRETA", "TB_NFVENDA_KIT", "TB_NFVENDA_VINCULO"})
        tabela(t, daVenda, QStringLiteral("1"));
    tabela("TB_NFV_ITEM", daVenda, QStringLiteral("x.NUM_ITEM"));
    // Rows below an item are ordered by its NUM_ITEM, since the generated ID_NFVITEM is not
    // printed and would not explain the order.
    const QString doItem =
        QStringLiteral("join TB_NFV_ITEM i on i.ID_NFVITEM = x.ID_NFVITEM where i.ID_NFVENDA = ") + n;
    for (const char *t :
         {"TB_NFV_ITEM_ICMS", "TB_NFV_ITEM_FCP", "TB_NFV_ITEM_PIS", "TB_NFV_ITEM_COFINS", "TB_NFV_ITEM_ISS",
          "TB_NFV_ITEM_ST", "TB_NFV_ITEM_OBSERV", "TB_NFV_ITEM_COMISSAO", "TB_NFV_ITEM_ICMS_PARTILHA",
          "TB_NFV_ITEM_PRCATACADO", "TB_NFV_LOTE", "TB_NFV_SERIAL", "TB_PED_VENDA_NFVENDA", "TB_OS_NFVENDA"})
        tabela(t, doItem, QStringLiteral("i.NUM_ITEM, 2"));
    tabela("TB_NFVENDA_FMAPAGTO_NFCE", daVenda, QStringLiteral("x.ID_NUMPAG"));
    const QString doPagamento = QStringLiteral("join TB_NFVENDA_FMAPAGTO_NFCE p on p.ID_NUMPAG = x.ID_NUMPAG "
                                               "where p.ID_NFVENDA = ") +
                                n;
    for (const char *t : {"TB_NFCE_BANDEIRA", "TB_NFVENDA_FMAPAGTO_NFCE_SAQUE"})
        tabela(t, doPagamento, QStringLiteral("x.ID_NUMPAG"));
    tabela("TB_A2_PAF", daVenda, QStringLiteral("x.ID"));
    tabela("TB_NFV_CTAREC", daVenda, QStringLiteral("x.ID_CTAREC"));
    // Receivables are reached through TB_NFV_CTAREC, so one without a link row to this sale does
    // not appear.
    const QString doRecebivel =
        QStringLiteral("where x.ID_CTAREC in (select ID_CTAREC from TB_NFV_CTAREC where ID_NFVENDA = %1)")
            .arg(n);
    for (const char *t : {"TB_CONTA_RECEBER", "TB_CTAREC_BAIXA", "TB_CTAREC_MOVTO", "TB_CTAREC_CHEQUE"})
        tabela(t, doRecebivel, QStringLiteral("x.ID_CTAREC, 1"));
    // The cash movements of the test's database (each test starts without any).
    tabela("TB_MOVDIARIO", QString(), QStringLiteral("x.ID_CTAPLA, x.TIP_MOVTO, x.VLR_MOVTO, x.HISTORICO"));
    // These tables are dumped whole, without a filter on the sale, so rows left by earlier work
    // show up as differences.
    tabela("TB_LOTE", QString(), QStringLiteral("x.ID_LOTE"));
    tabela("TB_EST_SERIAL", QString(), QStringLiteral("x.ID_SERIAL"));
    tabela("TB_NFVENDA_GEN_ID", QString(), QStringLiteral("x.NF_MODELO, x.NF_SERIE"));
    // The label is the fourth space-separated word: "select * from TB_X where ..." gives TB_X. A
    // column list containing spaces would shift it.
    for (const QString &e : extras)
        Despeja(c, e.section(QLatin1Char(' '), 3, 3), e, l);
    return l.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// An empty result means the dump matches or the file was rewritten; otherwise the text describes
// the differences or the file that could not be opened.
QString ConfereGolden(const QString &nome, const QString &dump)
{
    const QString arquivo =
        QStringLiteral(TAVIL_SOURCE_DIR "/tests/pos/sale/recording/golden/") + nome + QStringLiteral(".txt");
    // An updating run returns before any comparison.
    if (qEnvironmentVariableIntValue("TAVIL_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("não foi possível gravar ") + arquivo;
        f.write(dump.toUtf8());
        return {};
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("falta o arquivo ") + arquivo;
    const QStringList esperado = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList obtido = dump.split(QLatin1Char('\n'));
    QStringList diferencas;
    for (qsizetype i = 0; i < std::max(esperado.size(), obtido.size()); ++i) {
        const QString e = esperado.value(i), o = obtido.value(i);
        // Both texts go into a single arg() call, so a "%3" inside the expected line is not taken
        // for a placeholder.
        if (e != o)
            diferencas << QStringLiteral("linha %1:\n  esperado %2\n  obtido   %3").arg(i + 1).arg(e, o);
    }
    return diferencas.join(QLatin1Char('\n'));
}

} // namespace tavil::test::nfce
