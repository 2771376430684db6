/*
 * Builds the world the copy tests run in: a private copy of the XML tree, an output and a program
 * folder under one temporary root, and database rows whose keys match the file names. The
 * constructor prepares the folders, empties the tables, then writes parameters and documents
 * through Parametro and Sql, which use the shared test connection. Opcoes turns the same folders
 * into options for a run, and Linhas and Texto read back what the run wrote. The connection and
 * the program folder are process-wide state, so only one environment should be alive at a time.
 */
#include "copia_xml_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

namespace tavil::test::copia_xml {

namespace {

void CopiaArvore(const QString &origem, const QString &destino)
{
    QDirIterator it(origem, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        const QString alvo = destino + QLatin1Char('/') + QDir(origem).relativeFilePath(arquivo);
        // QFile::copy does not create folders, so the parent of each target has to exist first.
        QDir().mkpath(QFileInfo(alvo).path());
        QFile::copy(arquivo, alvo);
    }
}

} // namespace

// The old program folder is read in the initialiser list, before the body replaces it, so the
// destructor has the right value to put back.
Ambiente::Ambiente() : m_programaAnterior(platform::programFolder())
{
    auto &tdb = TestDatabase::instance();
    shared::ConexaoPrincipal = &tdb.connection();
    CopiaArvore(QStringLiteral(XML_FIXTURE_DIR), pastaXml());
    QDir().mkpath(pastaSaida());
    QDir().mkpath(programa());
    platform::setProgramFolder(programa());
    // Rows that refer to others go first: TB_SAT_CANC points to TB_SAT, and TB_SAT and TB_NFE
    // point to TB_NFVENDA. Emptying comes before the inserts because each environment reuses the
    // same fixed ids.
    tdb.emptyTables({"TB_SAT_CANC", "TB_SAT", "TB_NFE", "TB_NFVENDA", "TB_CTE", "TB_NFVENDA_GEN_ID",
                     "TB_PARAMETRO", "TB_EMAIL_ENVIADO"});
    Parametro(QStringLiteral("NFE-AMBIENTE"), QStringLiteral("1"));
    Parametro(QStringLiteral("NFCE_AMBIENTE"), QStringLiteral("1"));
    Parametro(QStringLiteral("CTE_AMBIENTE"), QStringLiteral("1"));
    struct Documento
    {
        int numero;
        const char *modelo, *data, *chave, *status, *ambiente;
    };
    // The table below holds bare pointers, so the Latin-1 bytes need named owners that live as
    // long as it does. Calling constData() on a temporary would leave the pointer dangling.
    const QByteArray inuNFe = kNFeInutilizada.toLatin1(), inuNFCe = kNFCeInutilizada.toLatin1();
    const QByteArray nfe[] = {kNFeAutorizada.toLatin1(), kNFeCancelada.toLatin1(), kNFeDenegada.toLatin1(),
                              kNFCeAutorizada.toLatin1(), kNFCeCancelada.toLatin1()};
    // The dates touch the edges of the period: 201 is on 1 March, 203 on 31 March and 204 one day
    // later. 205 differs from its neighbours by environment "2".
    const Documento documentos[] = {
        {101, "55", "2024-03-05", nfe[0].constData(), "100", "1"},
        {102, "55", "2024-03-06", nfe[1].constData(), "101", "1"},
        {103, "55", "2024-03-07", nfe[2].constData(), "110", "1"},
        {104, "55", "2024-03-08", inuNFe.constData(), "102", "1"},
        {201, "65", "2024-03-01", nfe[3].constData(), "100", "1"},
        {202, "65", "2024-03-15", nfe[4].constData(), "135", "1"},
        {203, "65", "2024-03-31", inuNFCe.constData(), "102", "1"},
        {204, "65", "2024-04-01", "42240411222333000181650010000002041000002047", "100", "1"},
        {205, "65", "2024-03-10", "42240311222333000181650010000002051000002057", "100", "2"},
        {206, "65", "2024-03-11", "42240311222333000181650010000002061000002067", "100", "1"},
    };
    for (const Documento &d : documentos) {
        // The document number doubles as the id, so one arg() fills both %1 markers and the
        // two-string arg() then fills %2 and %3. Document 101 gets ID_NFVENDA 101 and NF_NUMERO
        // 101.
        Sql(QStringLiteral(
                "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, DT_EMISSAO, STATUS) "
                "values (%1, %1, '1', '%2', '%3', 'E')")
                .arg(d.numero)
                .arg(QString::fromLatin1(d.modelo), QString::fromLatin1(d.data)));
        Sql(QStringLiteral(
                "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, ID_NFE, STATUS, AMBIENTE, EMISSAO) values "
                "(%1, %1, '%2', '%3', '%4', '%5')")
                .arg(d.numero)
                .arg(QString::fromLatin1(d.chave), QString::fromLatin1(d.status),
                     QString::fromLatin1(d.ambiente), QString::fromLatin1(d.data)));
    }
    const QString sat[][3] = {{QStringLiteral("301"), kCFeAutorizado, QStringLiteral("06000")},
                              {QStringLiteral("302"), kCFeCancelado, QStringLiteral("07000")},
                              {QStringLiteral("303"),
                               QStringLiteral("42240311222333000181590000000003031000003037"),
                               QStringLiteral("00000")}};
    for (const auto &s : sat) {
        Sql(QStringLiteral(
                "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, DT_EMISSAO, STATUS) "
                "values (%1, %1, '1', '59', '2024-03-20', 'E')")
                .arg(s[0]));
        Sql(QStringLiteral("insert into TB_SAT (ID_REGISTRO, ID_NFVENDA, CHAVE, DT_EMISSAO, STATUS) values "
                           "(%1, %1, '%2', '2024-03-20', '%3')")
                .arg(s[0], s[1], s[2]));
    }
    // The cancellation has a key of its own and is tied to sale 302 through ID_REGISTRO, so tests
    // can tell the two documents' files apart.
    Sql(QStringLiteral("insert into TB_SAT_CANC (ID_SAT_CANC, ID_REGISTRO, CHAVE) values (1, 302, '%1')")
            .arg(kCFeCancelamento));
    Sql(QStringLiteral(
            "insert into TB_CTE (ID_CTE, DT_EMISSAO, STATUS, CT_NUMERO, CT_SERIE, CHAVE_CTE, AMBIENTE) "
            "values (1, '2024-03-12', '100', 401, '1', '%1', '1')")
            .arg(kCTeAutorizado));
    Sql(QStringLiteral(
            "insert into TB_CTE (ID_CTE, DT_EMISSAO, STATUS, CT_NUMERO, CT_SERIE, CHAVE_CTE, AMBIENTE) "
            "values (2, '2024-03-13', '101', 402, '1', '%1', '1')")
            .arg(kCTeCancelado));
}

// The body runs before the members are destroyed, so the program folder is restored before
// QTemporaryDir removes the tree it pointed into.
Ambiente::~Ambiente()
{
    platform::setProgramFolder(m_programaAnterior);
}

shared::TOpcoesCopiaXml Ambiente::Opcoes(const shared::TModelosCopiaXml &modelos) const
{
    shared::TOpcoesCopiaXml o;
    o.modelos = modelos;
    o.dataInicial = QDate(2024, 3, 1);
    o.dataFinal = QDate(2024, 3, 31);
    o.arquivoEscolhido = pastaSaida() + QStringLiteral("/ResumoXMLs.txt");
    o.pastaXml = pastaXml();
    return o;
}

// Each statement is committed in its own transaction, so its rows are there for whatever
// transaction the code under test opens later. The text runs as given, with values already inside
// it.
void Ambiente::Sql(const QString &sql) const
{
    auto &c = TestDatabase::instance().connection();
    platform::db::Transaction t(c);
    platform::db::Query q(c, sql, &t);
    q.execute();
    t.commit();
}

void Ambiente::Parametro(const QString &nome, const QString &valor) const
{
    shared::GravaParametro(TestDatabase::instance().connection(), nome, valor, QString(), 0, true);
}

QStringList Linhas(const QString &arquivo)
{
    QString texto = Texto(arquivo);
    // Only one final line break is dropped: "a\nb\n" gives two lines, while "a\n\n" keeps an empty
    // second one. Without this, split() would add an empty last line.
    if (texto.endsWith(QLatin1Char('\n')))
        texto.chop(1);
    return texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
}

QString Texto(const QString &arquivo)
{
    QFile f(arquivo);
    // The file is opened without text translation, so carriage returns survive and comparisons
    // cover line endings. A file that cannot be opened reads as an empty string, and Linhas then
    // gives an empty list.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace tavil::test::copia_xml
