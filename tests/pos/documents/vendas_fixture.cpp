/*
 * Fills the database with a fixed set of issued sales whose dates count back from the server's
 * current date. CriaVendasEmitidas empties the tables involved, then walks kVendas and writes a
 * header for each entry, plus a document row and a contingency row where the entry calls for them.
 * Customers and payment forms go in before the loop, payments and register links after it, and a
 * single transaction holds all the inserts until the final commit. DefineRegistroInicial stands
 * apart and touches only one parameter.
 */
#include "vendas_fixture.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "support/test_database.h"

namespace tavil::test {

namespace {

// Ties the statement to t, so nothing it writes is final until CriaVendasEmitidas commits. A
// failing insert that throws leaves before that commit.
void executa(platform::db::Connection &c, platform::db::Transaction &t, const QString &sql)
{
    platform::db::Query q(c, sql, &t);
    q.execute();
}

// One line of kVendas, filled by position, so a new or moved field means changing each
// initialiser. modelo picks the document table ("65" TB_NFE, "59" TB_SAT), ambiente is written
// only for "65", and cliente 0 becomes a null ID_CLIENTE.
struct Venda
{
    // Must be unique: the sale number and document key derive from it. The extra rows for sales 1,
    // 2, 8, 12 and 23 name these ids literally, so renumbering means changing them too.
    int id;
    const char *modelo;
    int dias;             // days before the server's date
    const char *status;   // nullptr: no status; "-": no document row at all
    const char *ambiente; // NFC-e environment (nullptr: none)
    bool contingencia;
    int cliente;
};

// NFC-e: 1 today authorised; 2 old authorised; 3, 4, 5 cancelled (101, 135, 151); 6 voided (102); 7 pending
// 40 days old; 8 pending 10 days old; 9 today pending in contingency; 10 authorised in contingency; 11 never
// processed (no environment); 12 a copy without its TB_NFE row (today); 13 pending of the other environment.
// CF-e: 21 today authorised; 22 old authorised; 23 cancelled (an authorised record, then the cancelling
// one); 24 voided; 25 pending 40 days old; 26 pending 10 days old; 27 authorised in contingency; 28 pending
// in contingency; 29 a copy without a TB_SAT row.
const Venda kVendas[] = {
    {1, "65", 0, "100", "1", false, 1},         {2, "65", 45, "100", "1", false, 1},
    {3, "65", 45, "101", "1", false, 2},        {4, "65", 45, "135", "1", false, 0},
    {5, "65", 45, "151", "1", false, 0},        {6, "65", 45, "102", "1", false, 0},
    {7, "65", 40, nullptr, "1", false, 0},      {8, "65", 10, "204", "1", false, 0},
    {9, "65", 0, nullptr, "1", true, 0},        {10, "65", 45, "100", "1", true, 0},
    {11, "65", 5, nullptr, nullptr, false, 0},  {12, "65", 0, "-", nullptr, false, 0},
    {13, "65", 3, nullptr, "2", false, 0},      {21, "59", 0, "06000", nullptr, false, 1},
    {22, "59", 45, "06000", nullptr, false, 0}, {23, "59", 45, "07000", nullptr, false, 0},
    {24, "59", 45, "00000", nullptr, false, 0}, {25, "59", 40, "01999", nullptr, false, 2},
    {26, "59", 10, nullptr, nullptr, false, 0}, {27, "59", 45, "06000", nullptr, true, 0},
    {28, "59", 45, "01999", nullptr, true, 0},  {29, "59", 45, "-", nullptr, false, 0},
};

} // namespace

void CriaVendasEmitidas(platform::db::Connection &c)
{
    // The inserts below use fixed ids, so rows left by an earlier test would clash or mix with
    // them. Dependent tables stand before TB_NFVENDA, and that one before TB_CLIENTE.
    TestDatabase::instance().emptyTables(
        {"TB_NFVENDA_FMAPAGTO_NFCE", "TB_FORMA_PAGTO_NFCE", "TB_PARCELAMENTO", "TB_NFV_ITEM", "TB_NFE",
         "TB_SAT", "TB_NFCE_NFVENDA_CONTING", "TB_NFVENDA_NOME", "TB_CLI_PF", "TB_CLI_PJ", "TB_PDV_VENDA",
         "TB_PDV_MOV", "TB_NFVENDA", "TB_CLIENTE"});
    platform::db::Transaction t(c);
    // The doubled apostrophe is SQL's escape and is stored as a single one.
    executa(c, t, QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME) values (1, 'D''Ávila Souza')"));
    executa(c, t, QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME) values (2, '100% Natural')"));
    // CPF and CNPJ are stored with their punctuation, so comparing them as text with bare digits
    // finds nothing.
    executa(c, t, QStringLiteral("insert into TB_CLI_PF (ID_CLIENTE, CPF) values (1, '123.456.789-09')"));
    executa(c, t,
            QStringLiteral("insert into TB_CLI_PJ (ID_CLIENTE, CNPJ) values (2, '11.222.333/0001-81')"));
    executa(c, t,
            QStringLiteral("insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO) values "
                           "(1, '01', 'Dinheiro')"));
    // Payments refer to ID_FMANFCE, not to ID_NFCE: a card payment below carries 2, not '03'.
    executa(c, t,
            QStringLiteral("insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO) values "
                           "(2, '03', 'Cartão de Crédito')"));
    executa(c, t,
            QStringLiteral("insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO) values (1, 'À vista')"));
    // One counter numbers both document tables: TB_NFE takes 1 to 12, as sale 12 has no row, and
    // TB_SAT goes on from 13.
    int registro = 1;
    for (const Venda &v : kVendas) {
        // Left as an SQL expression for the server to work out, so the test machine's clock plays
        // no part. Sale 2 gets "current_date - 45".
        const QString dia = QStringLiteral("current_date - %1").arg(v.dias);
        // The header goes first because the later rows refer to its ID_NFVENDA. Sale 21 gets
        // number 1021. STATUS is 'E' throughout, so the status groups differ only through the
        // document rows.
        executa(c, t,
                QStringLiteral(
                    "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, DT_EMISSAO, "
                    "HR_SAIDA, ID_CLIENTE, STATUS) values (%1, %2, '1', '%3', %4, '14:30:00', %5, 'E')")
                    .arg(v.id)
                    .arg(1000 + v.id)
                    .arg(QString::fromLatin1(v.modelo), dia,
                         v.cliente ? QString::number(v.cliente) : QStringLiteral("null")));
        // QByteArray compares the characters; == between two plain char pointers would compare
        // addresses.
        const bool semDocumento = v.status && QByteArray(v.status) == "-";
        const QString status = v.status && !semDocumento
                                   ? QStringLiteral("'%1'").arg(QString::fromLatin1(v.status))
                                   : QStringLiteral("null");
        const QString descricao = v.status && !semDocumento ? QStringLiteral("'Situação %1'").arg(v.status)
                                                            : QStringLiteral("null");
        // The key is "3526" plus the id padded with zeros to 40 digits, 44 characters in all. The
        // last arg() call fills %3 to %6 in one pass.
        if (!semDocumento && QByteArray(v.modelo) == "65")
            executa(c, t,
                    QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, ID_NFE, STATUS, STATUS_DES, "
                                   "AMBIENTE, TIPO) values (%1, %2, '%3', %4, %5, %6, '1')")
                        .arg(registro++)
                        .arg(v.id)
                        .arg(QStringLiteral("3526%1").arg(v.id, 40, 10, QLatin1Char('0')), status, descricao,
                             v.ambiente ? QStringLiteral("'%1'").arg(v.ambiente) : QStringLiteral("null")));
        if (!semDocumento && QByteArray(v.modelo) == "59") {
            // Sale 23 gets two rows with the same key, date and time: record 15 with 06000 here,
            // then 16 with 07000 below. Only the higher ID_REGISTRO shows which came last, so this
            // insert must stay first.
            if (v.id == 23)
                executa(c, t,
                        QStringLiteral(
                            "insert into TB_SAT (ID_REGISTRO, ID_NFVENDA, CHAVE, DT_EMISSAO, HR_EMISSAO, "
                            "STATUS, STATUS_DES) values (%1, 23, 'CFe0023', %2, '10:00:00', '06000', "
                            "'Autorizado')")
                            .arg(registro++)
                            .arg(dia));
            executa(
                c, t,
                QStringLiteral("insert into TB_SAT (ID_REGISTRO, ID_NFVENDA, CHAVE, DT_EMISSAO, HR_EMISSAO, "
                               "STATUS, STATUS_DES) values (%1, %2, 'CFe00%2', %3, '10:00:00', %4, %5)")
                    .arg(registro++)
                    .arg(v.id)
                    .arg(dia, status, descricao));
        }
        // Independent of model and status: sales 9 and 10 are NFC-e, 27 and 28 CF-e.
        if (v.contingencia)
            executa(
                c, t,
                QStringLiteral("insert into TB_NFCE_NFVENDA_CONTING (ID_CONTING, ID_NFVENDA) values (1, %1)")
                    .arg(v.id));
    }
    // Payments: sale 1 in cash, sale 2 in two forms, the copy 12 in cash (its document row is missing).
    executa(c, t,
            QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, "
                           "ID_PARCELA, VLR_PAGTO) values (1, 1, 1, 1, 12.5)"));
    executa(c, t,
            QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, "
                           "VLR_PAGTO) values (2, 2, 1, 5)"));
    // With two payment rows, a plain join on payments returns sale 2 twice.
    executa(c, t,
            QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, "
                           "VLR_PAGTO) values (3, 2, 2, 5)"));
    executa(c, t,
            QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, "
                           "VLR_PAGTO) values (4, 12, 1, 3)"));
    // Sale 1 totals 12.50; register 7.
    executa(c, t,
            QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, NUM_ITEM, QTD_ITEM, VLR_UNIT, "
                           "VLR_TOTAL, UNI_MEDIDA) values (1, 1, 1, 2, 6.25, 12.5, 'UN')"));
    // The register is reached in two steps: sale 1 points to movement 1, which points to register
    // 7.
    executa(c, t, QStringLiteral("insert into TB_PDV_MOV (ID_PDV_MOV, ID_PDV) values (1, 7)"));
    executa(
        c, t,
        QStringLiteral("insert into TB_PDV_VENDA (ID_PDV_VENDA, ID_NFVENDA, ID_PDV_MOV) values (1, 1, 1)"));
    // Sale 8 has a null ID_CLIENTE, so this row is its only source of a customer name.
    executa(
        c, t,
        QStringLiteral("insert into TB_NFVENDA_NOME (ID_NFVENDA, NOME, CPF_CNPJ) values (8, 'Consumidor', "
                       "'987.654.321-00')"));
    t.commit();
}

// CriaVendasEmitidas does not write this parameter, so a test that depends on it sets it itself.
void DefineRegistroInicial(platform::db::Connection &c, const QString &dias)
{
    shared::GravaParametro(c, QStringLiteral("REGISTRO_INICIAL"), dias, {}, 0, true);
}

} // namespace tavil::test
