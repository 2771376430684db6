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

// Who fills a column no statement writes, as docs/db.md lists it ("TB_X.COLUMN" or "TB_X.*"), and the
// tables the tests fill that no statement writes (a program outside the system, an earlier installation),
// which the tests may fill whole.
struct TLista
{
    QHash<QString, QString> quem;
    QSet<QString> tabelas;
    // The columns tests still write by hand, found when the check was built: "test file|TB_X.COLUMN".
    QSet<QString> pendentes;
    // The columns reports still read with no writer the check can read, found when reports joined it:
    // "source file|TB_X.COLUMN".
    QSet<QString> leiturasPendentes;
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
    const int tabelas = doc.indexOf(QStringLiteral("## Tables the tests fill that no statement writes"));
    if (tabelas >= 0) {
        const int fimTabelas = doc.indexOf(QStringLiteral("\n## "), tabelas + 3);
        static const QRegularExpression tabela(QStringLiteral("^\\| `(TB_\\w+)` \\| "),
                                               QRegularExpression::MultilineOption);
        for (auto it = tabela.globalMatch(doc.mid(tabelas, fimTabelas < 0 ? -1 : fimTabelas - tabelas));
             it.hasNext();)
            l.tabelas.insert(it.next().captured(1));
    }
    // a list of "| `file` | `TB_X.COLUMN`, ... |" rows under its heading
    const auto listaDeArquivos = [&doc](const QString &titulo) {
        QSet<QString> r;
        const int inicio = doc.indexOf(titulo);
        if (inicio < 0)
            return r;
        const int fim = doc.indexOf(QStringLiteral("\n## "), inicio + 3);
        static const QRegularExpression pendente(QStringLiteral("^\\| `([^`]+)` \\| (`TB_.*) \\|$"),
                                                 QRegularExpression::MultilineOption);
        static const QRegularExpression coluna(QStringLiteral("`(TB_\\w+\\.\\w+)`"));
        for (auto it = pendente.globalMatch(doc.mid(inicio, fim < 0 ? -1 : fim - inicio)); it.hasNext();) {
            const auto m = it.next();
            for (auto c = coluna.globalMatch(m.captured(2)); c.hasNext();)
                r.insert(m.captured(1) + u'|' + c.next().captured(1));
        }
        return r;
    };
    l.pendentes = listaDeArquivos(QStringLiteral("## Columns the tests write that no statement writes"));
    l.leiturasPendentes =
        listaDeArquivos(QStringLiteral("## Columns the reports read that no statement writes"));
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

// The readers this check covers: the documents' item and total views, the NF-e list the builders read a
// document's row from, and the statements of the fiscal documents' builders, of the sale invoice's imports,
// of the reports and of the purchase invoice (its opening, imports, returns and save).
std::vector<TLeitura> LeiturasDaProducao()
{
    std::vector<TLeitura> r;
    const auto visoes = Visoes(Le(Fonte(QStringLiteral("db/script.sql"))));
    for (const char *v : {"V_NFV_ITEM", "V_NFC_ITEM", "V_NFV", "V_NFC", "V_NFE"}) {
        const auto l = Leituras(visoes.value(QString::fromLatin1(v)), QString::fromLatin1(v));
        r.insert(r.end(), l.begin(), l.end());
    }
    for (const char *pasta : {"src/fiscal/issuing", "src/backoffice/documents/sale/imports",
                              "src/backoffice/reports", "src/backoffice/documents/purchase"}) {
        QDirIterator it(Fonte(QString::fromLatin1(pasta)), {QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString arquivo = it.next();
            const QString nome = arquivo.mid(Fonte(QString()).size());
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
        // a table the tests fill that no statement writes says who fills it in the list of tables
        if (escritores.Escreve(l.tabela, l.coluna) || lista.tabelas.contains(l.tabela))
            continue;
        const QString quem = lista.De(l.tabela, l.coluna);
        if (lista.leiturasPendentes.contains(l.leitor + u'|' + l.tabela + u'.' + l.coluna))
            continue;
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
    // a report's line of the list that no reader needs any more
    QSet<QString> lidas;
    for (const TLeitura &l : leituras)
        lidas.insert(l.leitor + u'|' + l.tabela + u'.' + l.coluna);
    QStringList resolvidas;
    for (const QString &p : lista.leiturasPendentes)
        if (!lidas.contains(p) ||
            Escritores().Escreve(p.section(u'|', 1).section(u'.', 0, 0), p.section(u'|', 1).section(u'.', 1)))
            resolvidas << QStringLiteral(
                              "%1 no longer reads %2 without a writer: take it off docs/db.md's list")
                              .arg(p.section(u'|', 0, 0), p.section(u'|', 1));
    resolvidas.sort();
    EXPECT_TRUE(resolvidas.isEmpty()) << resolvidas.join(u'\n').toStdString();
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
// (the table's name and its columns' names in one statement), a statement whose columns are built from
// names the file spells, a trigger's assignment to a column of the new row (not a comparison) and a
// merge's insert.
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
        "// UPDATE TB_F SET G = 1;;\nUPDATE OR INSERT INTO TB_F (H) VALUES (1) MATCHING (H);;\n"
        "CREATE OR ALTER TRIGGER TB_G_X FOR TB_G ACTIVE BEFORE INSERT POSITION 0 AS\nBEGIN\n"
        "    IF (NEW.K IS NULL OR NEW.K = 0) THEN\n        NEW.M = (SELECT 1 FROM RDB$DATABASE);\nEND;;\n"
        "MERGE INTO TB_H D USING (SELECT 1 AS ID FROM RDB$DATABASE) S ON D.N = S.ID\n"
        "    WHEN NOT MATCHED THEN INSERT (N, P) VALUES (S.ID, 2);;"));
    for (const auto &[tabela, coluna, escrita] :
         {std::tuple{"TB_A", "Y", true}, std::tuple{"TB_B", "Z", true}, std::tuple{"TB_B", "W", true},
          std::tuple{"TB_B", "ID", false}, std::tuple{"TB_C", "J", true},
          std::tuple{"TB_D", "COMENTADA", false}, std::tuple{"TB_E", "VLR_IPI", true},
          std::tuple{"TB_E", "VLR_PIS", true}, std::tuple{"TB_E", "K", false}, std::tuple{"TB_F", "G", false},
          std::tuple{"TB_F", "H", true}, std::tuple{"TB_G", "M", true}, std::tuple{"TB_G", "K", false},
          std::tuple{"TB_H", "P", true}}) {
        SCOPED_TRACE(std::string(tabela) + "." + coluna);
        EXPECT_EQ(e.Escreve(QString::fromLatin1(tabela), QString::fromLatin1(coluna)), escrita);
    }
}

namespace {

// Whether a column a test writes is one the system fills: a production writer writes it, or docs/db.md lists
// who fills it (an earlier installation's rows, a program outside the system, a table the tests fill that
// no statement writes), which a test may stand in for.
bool SistemaPreenche(const TEscritores &producao, const TLista &lista, const QString &tabela,
                     const QString &coluna)
{
    if (producao.Escreve(tabela, coluna) || lista.tabelas.contains(tabela))
        return true;
    const QString quem = lista.De(tabela, coluna);
    return !quem.isEmpty() && !quem.startsWith(QLatin1String("nobody"));
}

// The tables the readers of this check read.
QSet<QString> TabelasLidas(const std::vector<TLeitura> &leituras)
{
    QSet<QString> r;
    for (const TLeitura &l : leituras)
        r.insert(l.tabela);
    return r;
}

// One line per column of a table the readers read that a test's statement writes and nothing of the system
// fills.
QStringList ColunasSoDoTeste(const QString &nome, const QString &fonte, const TEscritores &producao,
                             const TLista &lista, const QSet<QString> &tabelas)
{
    TEscritores teste;
    teste.LeCppExplicito(fonte);
    QStringList r;
    for (auto it = teste.Colunas().cbegin(); it != teste.Colunas().cend(); ++it)
        for (const QString &coluna : it.value())
            if (coluna != QLatin1String("*") && tabelas.contains(it.key()) &&
                !SistemaPreenche(producao, lista, it.key(), coluna))
                r << nome + u'|' + it.key() + u'.' + coluna;
    r.sort();
    return r;
}

} // namespace

// A test builds its data through the system's routines: a statement of a test that writes a column of a
// table the documents' readers read, that no production writer writes (and that no earlier installation or
// outside program fills), fakes a row the system never stores, and fails here unless docs/db.md still lists
// it among the tests to rebuild; a listed one no test writes any more fails too.
TEST(ColunasLidas, NenhumTesteEscreveColunaQueOSistemaNaoEscreve)
{
    const TLista lista = LeLista();
    const QSet<QString> tabelas = TabelasLidas(LeiturasDaProducao());
    QSet<QString> achados;
    const QString raiz = Fonte(QStringLiteral("tests"));
    QDirIterator it(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        const QString nome = arquivo.mid(raiz.size() + 1);
        // this check's own cases, and the peers' stand-ins (their own stores, not the system's database)
        if (nome.startsWith(QLatin1String("shared/persistence/columns/")) ||
            nome.startsWith(QLatin1String("standins/")))
            continue;
        for (const QString &a : ColunasSoDoTeste(nome, Le(arquivo), Escritores(), lista, tabelas))
            achados.insert(a);
    }
    QStringList novos, resolvidos;
    for (const QString &a : achados)
        if (!lista.pendentes.contains(a))
            novos << QStringLiteral("%1 writes %2: no production writer writes it")
                         .arg(a.section(u'|', 0, 0), a.section(u'|', 1));
    for (const QString &p : lista.pendentes)
        if (!achados.contains(p))
            resolvidos << QStringLiteral("%1 no longer writes %2: take it off docs/db.md's list")
                              .arg(p.section(u'|', 0, 0), p.section(u'|', 1));
    novos.sort();
    resolvidos.sort();
    EXPECT_TRUE(novos.isEmpty()) << novos.join(u'\n').toStdString();
    EXPECT_TRUE(resolvidos.isEmpty()) << resolvidos.join(u'\n').toStdString();
}

// The cases of the check on tests: a test that fills a column the save writes under another name, or one
// nobody fills, is refused; one that writes what the save writes, or stands in for an earlier installation,
// passes.
TEST(ColunasLidas, RecusaOTesteQuePreencheColunaQueOSistemaNaoEscreve)
{
    const TLista lista = LeLista();
    const QSet<QString> tabelas = TabelasLidas(LeiturasDaProducao());
    struct Caso
    {
        const char *nome, *fonte;
        bool recusado;
    };
    const Caso casos[] = {
        {"a sale's volumes under the view's name",
         "exec(QStringLiteral(\"insert into TB_NFVENDA (ID_NFVENDA, QTD_VOLUME) values (1, 2)\"));", false},
        {"a purchase line's FCP of its own",
         "exec(QStringLiteral(\"insert into TB_NFC_ITEM_FCP (ID_NFCITEM, VLR_FCP) values (1, 2)\"));", true},
        {"a column nothing lists",
         "exec(QStringLiteral(\"update TB_NFVENDA set COLUNA_QUE_NAO_EXISTE = 1 where ID_NFVENDA = 1\"));",
         true},
        {"what the sale's save writes",
         "exec(QStringLiteral(\"update TB_NFVENDA set QTD_VOLUM = 2 where ID_NFVENDA = 1\"));", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList achados = ColunasSoDoTeste(
            QString::fromLatin1(c.nome), QString::fromLatin1(c.fonte), Escritores(), lista, tabelas);
        EXPECT_EQ(!achados.isEmpty(), c.recusado) << achados.join(u'\n').toStdString();
    }
}
