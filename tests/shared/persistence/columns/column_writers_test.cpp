// The columns the documents' views, builders and imports read, each with a writer: a statement of src/ or
// db/script.sql that writes it, or a line of docs/db.md ("Columns read that no statement writes") that says
// who fills it. A column an earlier installation's rows alone hold is read only after what the system
// writes (a later argument of a COALESCE).
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "column_scan.h"

using namespace tavil::test::colunas;

namespace {

QString Le(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QString Fonte(const QString &relativo)
{
    return QStringLiteral(TAVIL_SOURCE_DIR "/") + relativo;
}

// Who fills a column no statement writes, as docs/db.md lists it ("TB_X.COLUMN" or "TB_X.*").
struct TLista
{
    QHash<QString, QString> quem;
    QString De(const QString &tabela, const QString &coluna) const
    {
        const QString c = quem.value(tabela + u'.' + coluna);
        return c.isEmpty() ? quem.value(tabela + QStringLiteral(".*")) : c;
    }
};

TLista LeLista()
{
    TLista l;
    const QString doc = Le(Fonte(QStringLiteral("docs/db.md")));
    const int inicio = doc.indexOf(QStringLiteral("## Columns read that no statement writes"));
    if (inicio < 0)
        return l;
    const int fim = doc.indexOf(QStringLiteral("\n## "), inicio + 3);
    const QString secao = doc.mid(inicio, fim < 0 ? -1 : fim - inicio);
    static const QRegularExpression linha(QStringLiteral("^\\| `(TB_\\w+\\.(?:\\w+|\\*))` \\| (.+) \\|$"),
                                          QRegularExpression::MultilineOption);
    for (auto it = linha.globalMatch(secao); it.hasNext();) {
        const auto m = it.next();
        l.quem.insert(m.captured(1), m.captured(2));
    }
    return l;
}

// The production's writers, read once.
const TEscritores &Escritores()
{
    static const TEscritores e = [] {
        TEscritores r;
        r.LeSql(Le(Fonte(QStringLiteral("db/script.sql"))));
        QDirIterator it(Fonte(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            r.LeCpp(Le(it.next()));
        return r;
    }();
    return e;
}

// The readers this check covers: the documents' item and total views, and the statements of the fiscal
// documents' builders and of the sale invoice's imports.
std::vector<TLeitura> LeiturasDaProducao()
{
    std::vector<TLeitura> r;
    const auto visoes = Visoes(Le(Fonte(QStringLiteral("db/script.sql"))));
    for (const char *v : {"V_NFV_ITEM", "V_NFC_ITEM", "V_NFV", "V_NFC"}) {
        const auto l = Leituras(visoes.value(QString::fromLatin1(v)), QString::fromLatin1(v));
        r.insert(r.end(), l.begin(), l.end());
    }
    for (const char *pasta : {"src/fiscal/issuing", "src/backoffice/documents/sale/imports"}) {
        QDirIterator it(Fonte(QString::fromLatin1(pasta)), {QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString arquivo = it.next();
            const QString nome = QString::fromLatin1(pasta) + u'/' + QFileInfo(arquivo).fileName();
            for (const TTrecho &t : TrechosCpp(Le(arquivo))) {
                if (!t.texto.contains(QRegularExpression(QStringLiteral("\\bselect\\b"),
                                                         QRegularExpression::CaseInsensitiveOption)))
                    continue;
                const auto l = Leituras(t.texto, nome);
                r.insert(r.end(), l.begin(), l.end());
            }
        }
    }
    return r;
}

// One line per column read with no writer: the reader, the column and why it is refused.
QStringList Achados(const std::vector<TLeitura> &leituras, const TEscritores &escritores, const TLista &lista)
{
    QStringList r;
    for (const TLeitura &l : leituras) {
        if (escritores.Escreve(l.tabela, l.coluna))
            continue;
        const QString quem = lista.De(l.tabela, l.coluna);
        if (quem.isEmpty())
            r << QStringLiteral("%1 reads %2.%3: no statement writes it").arg(l.leitor, l.tabela, l.coluna);
        else if (quem.startsWith(QLatin1String("an earlier installation")) && !l.reserva)
            r << QStringLiteral(
                     "%1 reads %2.%3 first: only an earlier installation's rows hold it, read it after "
                     "what the system writes")
                     .arg(l.leitor, l.tabela, l.coluna);
    }
    r.removeDuplicates();
    return r;
}

} // namespace

TEST(ColunasLidas, CadaColunaLidaTemQuemAEscreva)
{
    const TLista lista = LeLista();
    ASSERT_FALSE(lista.quem.isEmpty()) << "docs/db.md lists no column";
    const std::vector<TLeitura> leituras = LeiturasDaProducao();
    ASSERT_GT(leituras.size(), 100u) << "the readers were not read";
    const QStringList achados = Achados(leituras, Escritores(), lista);
    EXPECT_TRUE(achados.isEmpty()) << achados.join(u'\n').toStdString();
}

// A reader of what only a row of another table holds is refused: the lines of a purchase read from the line
// itself while the purchase's save writes its tax rows, and the lines of an NFC-e read from the line while
// the till writes its ICMS row. Read after the rows (an earlier installation's line), they pass.
TEST(ColunasLidas, RecusaOLeitorDeColunasQueOSistemaNaoEscreve)
{
    const TLista lista = LeLista();
    struct Caso
    {
        const char *nome, *texto;
        bool recusado;
    };
    const Caso casos[] = {
        {"purchase lines read from the line",
         "SELECT I.ID_NFCITEM, COALESCE(I.CST_ICMS, I.CST) AS CST_ICMS, I.VLR_BC_ICMS, I.VLR_IPI "
         "FROM TB_NFC_ITEM I LEFT JOIN TB_NFC_ITEM_ST ST ON ST.ID_NFCITEM = I.ID_NFCITEM",
         true},
        {"purchase lines read from their tax rows",
         "SELECT I.ID_NFCITEM, COALESCE(IC.CST_ICMS, I.CST_ICMS, I.CST) AS CST_ICMS, "
         "COALESCE(IC.VLR_BC_ICMS, I.VLR_BC_ICMS) AS VLR_BC_ICMS, COALESCE(IPI.VLR_IPI, I.VLR_IPI) AS "
         "VLR_IPI "
         "FROM TB_NFC_ITEM I LEFT JOIN TB_NFC_ITEM_ICMS IC ON IC.ID_NFCITEM = I.ID_NFCITEM "
         "LEFT JOIN TB_NFC_ITEM_IPI IPI ON IPI.ID_NFCITEM = I.ID_NFCITEM",
         false},
        {"NFC-e lines read from the line",
         "select I.ID_NFVITEM, I.ID_IDENTIFICADOR, I.CST_ICMS, I.UNI_MEDIDA, I.QTD_ITEM, I.VLR_TOTAL, "
         "I.VLR_UNIT, "
         "I.VLR_ICMS, I.VLR_DESC from TB_NFV_ITEM I where I.ID_NFVENDA = :ID",
         true},
        {"NFC-e lines read from their ICMS row",
         "select I.ID_NFVITEM, coalesce(IC.CST_ICMS, I.CST_ICMS) as CST_ICMS, I.UNI_MEDIDA, I.QTD_ITEM "
         "from TB_NFV_ITEM I left join TB_NFV_ITEM_ICMS IC on IC.ID_NFVITEM = I.ID_NFVITEM",
         false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList achados =
            Achados(Leituras(QString::fromLatin1(c.texto), QString::fromLatin1(c.nome)), Escritores(), lista);
        EXPECT_EQ(!achados.isEmpty(), c.recusado) << achados.join(u'\n').toStdString();
    }
}

// The writers as the check reads them: a column list, an update's assignments, a row of the persistence layer
// (the table's name and its columns' names in one statement) and a statement whose columns are built from
// names the file spells.
TEST(ColunasLidas, EscritoresLidosDasInstrucoes)
{
    TEscritores e;
    e.LeCpp(QStringLiteral("Query q(c, QStringLiteral(\"insert into TB_A (X, Y) values (:X, :Y)\"));\n"
                           "Query u(c, QStringLiteral(\"update TB_B B set \" \"B.Z = coalesce(B.Z, 0) + 1, W "
                           "= :W where ID = 1\"));\n"
                           "insereFilha(p, l, id, \"TB_C\", {{\"K\", L::K}, {\"J\", L::J}});\n"
                           "// insert into TB_D (COMENTADA) values (1)\n"
                           "const auto sql = QStringLiteral(\"insert into TB_E (%1) values "
                           "(%2)\").arg(L::VLR_IPI, \"VLR_PIS\");"));
    e.LeSql(QStringLiteral(
        "// UPDATE TB_F SET G = 1;;\nUPDATE OR INSERT INTO TB_F (H) VALUES (1) MATCHING (H);;"));
    for (const auto &[tabela, coluna, escrita] :
         {std::tuple{"TB_A", "Y", true}, std::tuple{"TB_B", "Z", true}, std::tuple{"TB_B", "W", true},
          std::tuple{"TB_B", "ID", false}, std::tuple{"TB_C", "J", true},
          std::tuple{"TB_D", "COMENTADA", false}, std::tuple{"TB_E", "VLR_IPI", true},
          std::tuple{"TB_E", "VLR_PIS", true}, std::tuple{"TB_E", "K", false}, std::tuple{"TB_F", "G", false},
          std::tuple{"TB_F", "H", true}}) {
        SCOPED_TRACE(std::string(tabela) + "." + coluna);
        EXPECT_EQ(e.Escreve(QString::fromLatin1(tabela), QString::fromLatin1(coluna)), escrita);
    }
}
