/*
 * Loads one set of rows for the browse fixture and drives TFiltroBrowse against a real database. A
 * test builds an engine from contexto(), sets its public state (kept filters, search, quick
 * filter, report SQL) and calls Filtra, which builds and runs the statement; the keys are then
 * read back with ids or Consulta. State builds up inside an engine from one reload to the next, so
 * a fresh object is used wherever cases must not affect each other. Filtra also writes the
 * employee's settings row, which some tests read directly. Tests that add bulk rows use keys from
 * 1000 up and delete them again, as the expected lists rest on the shared rows.
 */
#include "browse_fixture.h"

#include <set>

#include "backoffice/browse/filter_storage.h"
#include "backoffice/browse/report_statement.h"
#include "platform/db/db_error.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::test {

using backoffice::CondicaoFiltro;
using backoffice::ModoTexto;
using backoffice::TFiltroBrowse;
using backoffice::TipoCampoFiltro;
using shared::TCondicaoSQL;

// Dates are offsets from the database's current_date, so filters for today, overdue or due later
// pick the same keys whatever the day of the run. The receivables show the pattern: 10 fell due
// ten days ago and is open; 12, 14 and 15 have a TB_CTAREC_BAIXA row of kind B, D and C; 16 is due
// today and belongs to a group. Keys stay below 1000 because later tests insert from 1000 up and
// delete from there. A row added here can change the expected lists of many cases below.
void BrowseEngineTest::SetUpTestSuite()
{
    // Holds an address, not a copy, so it is good for as long as the TestDatabase instance keeps
    // its connection.
    shared::ConexaoPrincipal = &TestDatabase::instance().connection();
    // every suite built on this fixture meets these rows
    const char *linhas[] = {
        "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, EMAIL_CONT) values (1, 'CAIXA D''AGUA', 'A', "
        "'caixa@loja.com.br')",
        "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (2, 'LOJA 50% OFF', 'A')",
        "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (3, 'JOSÉ 500 OFF', 'I')",
        "insert into TB_CLI_PJ (ID_CLIENTE, CNPJ) values (1, '11.111.111/0001-11')",
        "insert into TB_CLI_PF (ID_CLIENTE, CPF, DT_NASCTO) values (3, '111.111.111-11', current_date)",
        "insert into TB_CLI_CONT_AGENDADO (ID_AGENDA, ID_CLIENTE, DT_AGENDA, ASSUNTO) values (1, 2, "
        "current_date, 'VISITA')",
        "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DT_EMISSAO, DT_VENCTO, VLR_CTAREC) values (10, "
        "1, current_date - 30, current_date - 10, 100)",
        "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DT_EMISSAO, DT_VENCTO, VLR_CTAREC) values (11, "
        "2, current_date, current_date + 5, 50)",
        "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DT_EMISSAO, DT_VENCTO, VLR_CTAREC) "
        "values (12, 2, current_date - 5, current_date - 1, 20)",
        "insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, TIP_RECBTO) values (1, 12, "
        "current_date, 'B')",
        "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DT_EMISSAO, DT_VENCTO, VLR_CTAREC) values (13, "
        "2, current_date - 5, current_date - 2, 30)",
        "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DT_EMISSAO, DT_VENCTO, VLR_CTAREC) values (14, "
        "1, current_date - 30, current_date - 20, 30)",
        "insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB, TIP_RECBTO) values (2, 14, "
        "current_date - 20, 30, 'D')",
        "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DT_EMISSAO, DT_VENCTO, VLR_CTAREC) values (15, "
        "1, current_date - 30, current_date + 30, 30)",
        "insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, TIP_RECBTO) values (3, 15, "
        "current_date, 'C')",
        "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DT_EMISSAO, DT_VENCTO, VLR_CTAREC) values (16, "
        "1, current_date - 30, current_date, 30)",
        "insert into TB_CTAREC_AGRUPA (ID_RECAGRUPA, ID_CLIENTE) values (1, 1)",
        "insert into TB_CTAREC_AGRUPA_ITENS (ID_RECAGRIT, ID_RECAGRUPA, ID_CTAREC) values (5, 1, 16)",
        "insert into TB_CONTA_PAGAR (ID_CTAPAG, ID_FORNEC, DT_VENCTO, VLR_CTAPAG) values (20, 1, "
        "current_date - 3, 10)",
        "insert into TB_CONTA_PAGAR (ID_CTAPAG, ID_FORNEC, DT_VENCTO, VLR_CTAPAG) values (21, 1, "
        "current_date - 3, 10)",
        "insert into TB_CTAPAG_BAIXA (ID_BAIXA, ID_CTAPAG, DT_BAIXA, VLR_PAGO, TIP_PAGTO) values (1, 21, "
        "current_date, 10, 'D')",
        "insert into TB_CONTA_PAGAR (ID_CTAPAG, ID_FORNEC, DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG) values (22, 1, "
        "current_date - 1, 10, 'A')",
        "insert into TB_CONTA_PAGAR (ID_CTAPAG, ID_FORNEC, DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG) values (23, 1, "
        "current_date + 9, 10, 'F')",
        "insert into TB_CONTA_PAGAR (ID_CTAPAG, ID_FORNEC, DT_VENCTO, VLR_CTAPAG) values (24, 1, "
        "current_date + 30, 10)",
        "insert into TB_CTAPAG_BAIXA (ID_BAIXA, ID_CTAPAG, DT_BAIXA, TIP_PAGTO) values (2, 24, current_date, "
        "'C')",
        "insert into TB_CONTA_PAGAR (ID_CTAPAG, ID_FORNEC, DT_VENCTO, VLR_CTAPAG) values (25, 1, "
        "current_date + 30, 10)",
        "insert into TB_CTAPAG_BAIXA (ID_BAIXA, ID_CTAPAG, DT_BAIXA, TIP_PAGTO) values (3, 25, current_date, "
        "'B')",
        "insert into TB_CONTA_PAGAR (ID_CTAPAG, ID_FORNEC, DT_VENCTO, VLR_CTAPAG) values (26, 1, "
        "current_date, 10)",
        "insert into TB_CTAREC_CHEQUE (ID_CHEQUE, ID_CLIENTE, BOM_PARA, ID_STATUS) values (73, 1, "
        "current_date + 3, 5)",
        "insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS) values (1, 'FORNECEDOR UM', 'A')",
        "insert into TB_FORNECEDOR (ID_FORNEC, NOME, STATUS) values (2, 'FORNECEDOR DOIS', 'I')",
        "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS) values (50, 'PARAFUSO', 'A')",
        "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS) values (51, 'PREGO', 'A')",
        "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (500, 50)",
        "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (501, 51)",
        "insert into TB_EST_GRADE (ID_IDENTIFICADOR, DESCRICAO, STATUS) values (501, 'AZUL', 'I')",
        "insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL) values (900, 500, 'SN-1')",
        "insert into TB_NFVENDA (ID_NFVENDA, ID_CLIENTE, DT_EMISSAO, DT_SAIDA, HR_SAIDA) values (30, 1, "
        "current_date, current_date, '10:00:00')",
        "insert into TB_NFVENDA (ID_NFVENDA, ID_CLIENTE, DT_EMISSAO, DT_SAIDA, HR_SAIDA) values (31, 2, "
        "current_date - 1, current_date - 1, '09:00:00')",
        "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR) values (301, 30, 500)",
        "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR) values (311, 31, 501)",
        "insert into TB_NFV_SERIAL (ID_SERIAL, ID_NFVITEM) values (900, 311)",
        "insert into TB_NFCOMPRA (ID_NFCOMPRA, ID_FORNEC, DT_ENTRADA) values (40, 1, current_date)",
        "insert into TB_NFCOMPRA (ID_NFCOMPRA, ID_FORNEC, DT_ENTRADA) values (41, 1, current_date - 4)",
        "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR) values (411, 41, 501)",
        "insert into TB_NFC_SERIAL (ID_SERIAL, ID_NFCITEM) values (900, 411)",
        "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (3, 'ANA', 'A')",
        "insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (4, 'BETO', 'I')",
        "insert into TB_FUNC_DESCONTO (ID_DESCONTO, ID_FUNCIONARIO, VALOR) values (60, 3, 15)",
        "insert into TB_FUNC_DESCONTO (ID_DESCONTO, ID_FUNCIONARIO, VALOR) values (61, 4, 25)",
        "insert into TB_CTAREC_CHEQUE (ID_CHEQUE, ID_CLIENTE, BOM_PARA, ID_STATUS) values (70, 1, "
        "current_date, 1)",
        "insert into TB_CTAREC_CHEQUE (ID_CHEQUE, ID_CLIENTE, BOM_PARA, ID_STATUS) values (71, 1, "
        "current_date, 2)",
        "insert into TB_CTAREC_CHEQUE (ID_CHEQUE, ID_CLIENTE, BOM_PARA, ID_STATUS) values (72, 2, "
        "current_date + 3, 4)",
        "insert into TB_MOVDIARIO (ID_MOVTO, ID_CTAPLA, DT_MOVTO, TIP_MOVTO, VLR_MOVTO) values (80, 7, "
        "current_date, 'D', 100)",
        "insert into TB_MOVDIARIO (ID_MOVTO, ID_CTAPLA, DT_MOVTO, TIP_MOVTO, VLR_MOVTO) values (81, 7, "
        "current_date - 1, 'C', 30)",
        // the counter-entry of the two cash rows, so the books balance
        "insert into TB_MOVDIARIO (ID_MOVTO, ID_CTAPLA, DT_MOVTO, TIP_MOVTO, VLR_MOVTO) values (82, 9, "
        "current_date, 'C', 70)",
        "insert into TB_PLANO_CONTAS (ID_CTAPLA, DESCRICAO) values (101, 'CONTA A')",
        "insert into TB_PLANO_CONTAS (ID_CTAPLA, DESCRICAO) values (102, 'CONTA B')",
        "insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA) values (1, 101)",
        "insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA) values (2, 102)",
        "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, DT_MOVTO, DT_COMPENS, VALOR, TIP_MOVTO) values "
        "(90, 1, current_date - 2, current_date, 40, 'C')",
        "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, DT_MOVTO, VALOR, TIP_MOVTO) values (91, 1, "
        "current_date, 15, 'D')",
        "insert into TB_BANCO_CTA_MOVTO (ID_MOVBCO, ID_CONTA, DT_MOVTO, VALOR, TIP_MOVTO) values (92, 2, "
        "current_date, 1, 'C')",
    };
    // The literals hold accented names such as JOSÉ, hence the UTF-8 conversion. A doubled
    // apostrophe, as in D''AGUA, is SQL's way to write a single one inside a literal.
    for (const char *l : linhas)
        exec(QString::fromUtf8(l));
}

namespace {

// A search condition as the search dialog hands it over.
TCondicaoSQL busca(const QString &sql, const QString &nome, const QVariant &valor)
{
    // The name is given without the colon and must match the placeholder in the SQL text: ":FG_0"
    // in the condition pairs with "FG_0" here. The value stays apart from the text all the way to
    // the database.
    return TCondicaoSQL{sql, {{nome, valor}}};
}

// For lists whose order the reload does not promise. Duplicates collapse, so a comparison made
// through it tells which keys came back, not how often.
std::set<QString> comoConjunto(const QStringList &l)
{
    return std::set<QString>(l.begin(), l.end());
}

} // namespace

// Every module and kind of reload: the statement prepares on the schema and selects the fixture's rows.
TEST_F(BrowseEngineTest, EveryModuleAndKindSelectsTheExpectedRows)
{
    // One reload and the keys it must show, written as text. The filter text selects the
    // behaviour: empty for a plain reload, PESQUISA with an optional suffix for a search described
    // by onde, TEMPORÁRIO- followed by a name for a quick filter, and "Últimos registros" for the
    // newest rows.
    struct Caso
    {
        const char *modulo;
        const char *filtro;
        TCondicaoSQL onde;
        const char *ordem;
        QStringList esperado;
        // Set where the sequence of the rows is part of the expectation; otherwise they are
        // compared as a set.
        bool emOrdem = false;
        int filtroTmp = 0;    // the quick filter in force before the reload (the invoices depend on it)
        const char *sql = ""; // the report generator's statement
    };
    // The rows were dated by the database's clock and this comes from the program's, so the month
    // and year lists below hold while both give the same day.
    const QDate hoje = QDate::currentDate();
    // the rows of yesterday (81) and today (80, 82) in this month / year
    const QStringList doMes =
        hoje.addDays(-1).month() == hoje.month() ? QStringList{"80", "81"} : QStringList{"80"};
    // On 1 January row 81, dated yesterday, belongs to the previous year and is left out. On the
    // first of another month it leaves the month list but stays in this one.
    const QStringList doAno =
        hoje.addDays(-1).year() == hoje.year() ? QStringList{"80", "81", "82"} : QStringList{"80", "82"};
    const char *gerador = "select ID_CLIENTE, NOME from TB_CLIENTE";
    // Keys are handed over as 64-bit integers, so the bound value has an integer type and not
    // text.
    const QVariant cli2 = QVariant::fromValue(qint64(2));
    // Lateness has two grades for receivables: 10, ten days late, is ATRASADAS, while 12 and 13,
    // one and two days late, are EM CARÊNCIA. Customers 1 and 2 hold late accounts and customer 3
    // has none, which makes 3 the one EM DIA. For payables, 20 and 21 fell due on the same day,
    // but 21 has a payment of kind D and so moves from the overdue list to PAGAS. Payables 24 and
    // 25 carry kinds C and B and still count as À VENCER by their due date.
    const Caso casos[] = {
        {"CLIENTES", "", {}, "", {"1", "2", "3"}},
        {"CLIENTES", "TEMPORÁRIO-Clientes com Contas ATRASADAS", {}, "", {"1", "2"}},
        {"CLIENTES", "TEMPORÁRIO-Clientes com Contas EM DIA", {}, "", {"3"}},
        {"CLIENTES", "TEMPORÁRIO-Aniversariantes do dia", {}, "", {"3"}},
        {"CLIENTES", "TEMPORÁRIO-Outro", {}, "", {"1", "2", "3"}},
        {"CLIENTES", "PESQUISA", busca("(NOME starting with :FG_0)", "FG_0", "LOJA"), "", {"2"}},
        {"CLIENTES", "PESQUISA_2", busca("(ASSUNTO = :FG_0)", "FG_0", "VISITA"), "", {"2"}},
        {"CLIENTES", "Últimos registros", {}, "NOME", {"1", "3", "2"}, true},
        {"FORNECEDORES", "", {}, "", {"1", "2"}},
        {"FORNECEDORES", "PESQUISA", busca("(NOME = :FG_0)", "FG_0", "FORNECEDOR DOIS"), "", {"2"}},
        {"FORNECEDORES", "Últimos registros", {}, "", {"1", "2"}},
        {"ESTOQUE", "", {}, "", {"50", "51"}},
        {"ESTOQUE", "TEMPORÁRIO-Todos", {}, "", {"50", "51"}},
        {"ESTOQUE", "PESQUISA", busca("(DESCRICAO = :FG_0)", "FG_0", "PREGO"), "", {"51"}},
        {"ESTOQUE", "PESQUISA_1", busca("(NUM_SERIAL = :FG_0)", "FG_0", "SN-1"), "", {"50"}},
        {"ESTOQUE", "Últimos registros", {}, "", {"51", "50"}, true},
        {"FUNCIONARIOS", "", {}, "", {"3", "4"}},
        {"FUNCIONARIOS", "TEMPORÁRIO-Funcionários Ativos", {}, "", {"3"}},
        {"FUNCIONARIOS", "TEMPORÁRIO-TODOS os Funcionários", {}, "", {"3", "4"}},
        {"FUNCIONARIOS", "PESQUISA", busca("(NOME = :FG_0)", "FG_0", "BETO"), "", {"4"}},
        {"DESCONTOS", "", {}, "", {"60", "61"}},
        {"DESCONTOS",
         "PESQUISA",
         busca("(ID_FUNCIONARIO = :FG_0)", "FG_0", QVariant::fromValue(qint64(4))),
         "",
         {"61"}},
        {"NFVENDA", "", {}, "", {"30", "31"}},
        {"NFVENDA", "TEMPORÁRIO-Notas emitidas HOJE", {}, "", {"30"}},
        {"NFVENDA", "TEMPORÁRIO-ÚLTIMAS Notas", {}, "", {"31", "30"}, true},
        {"NFVENDA", "TEMPORÁRIO-TODAS as Notas", {}, "", {"30", "31"}, true},
        {"NFVENDA", "PESQUISA", busca("(ID_CLIENTE = :FG_0)", "FG_0", cli2), "", {"31"}},
        {"NFVENDA",
         "PESQUISA_1",
         busca("(ID_IDENTIFICADOR = :FG_0)", "FG_0", QVariant::fromValue(qint64(500))),
         "",
         {"30"}},
        {"NFVENDA", "PESQUISA_2", busca("(NUM_SERIAL = :FG_0)", "FG_0", "SN-1"), "", {"31"}},
        {"NFVENDA", "Últimos registros", {}, "DT_SAIDA DESC,HR_SAIDA DESC", {"30", "31"}, true},
        {"NFCOMPRA", "", {}, "", {"40"}},
        {"NFCOMPRA", "", {}, "", {"40", "41"}, false, 2},
        {"NFCOMPRA", "TEMPORÁRIO-Notas de HOJE", {}, "", {"40"}},
        {"NFCOMPRA", "TEMPORÁRIO-ÚLTIMAS Notas", {}, "", {"41", "40"}, true},
        {"NFCOMPRA", "TEMPORÁRIO-TODAS as Notas", {}, "", {"40", "41"}},
        {"NFCOMPRA", "PESQUISA_2", busca("(NUM_SERIAL = :FG_0)", "FG_0", "SN-1"), "", {"41"}, false, 2},
        {"NFCOMPRA",
         "PESQUISA_1",
         busca("(ID_IDENTIFICADOR = :FG_0)", "FG_0", QVariant::fromValue(qint64(501))),
         "",
         {},
         false,
         0},
        {"NFCOMPRA", "Últimos registros", {}, "", {"41", "40"}, true},
        {"CTASRECEBER", "", {}, "", {"10", "11", "12", "13", "14", "15", "16"}, true},
        {"CTASRECEBER",
         "TEMPORÁRIO-TODAS as Contas",
         {},
         "",
         {"10", "11", "12", "13", "14", "15", "16"},
         true},
        {"CTASRECEBER", "TEMPORÁRIO-Todas as Contas a receber", {}, "", {"10", "11", "13", "16"}},
        {"CTASRECEBER", "TEMPORÁRIO-Contas Vencendo HOJE", {}, "", {"16"}},
        {"CTASRECEBER", "TEMPORÁRIO-Contas RECEBIDAS", {}, "", {"14"}},
        {"CTASRECEBER", "TEMPORÁRIO-Contas CANCELADAS", {}, "", {"15"}},
        {"CTASRECEBER", "TEMPORÁRIO-Contas AGRUPADAS", {}, "", {"16"}},
        {"CTASRECEBER", "TEMPORÁRIO-Contas ATRASADAS", {}, "", {"10"}},
        {"CTASRECEBER", "TEMPORÁRIO-Contas EM CARÊNCIA", {}, "", {"12", "13"}}, // the written-off one too
        {"CTASRECEBER", "TEMPORÁRIO-Contas À VENCER", {}, "", {"11"}},
        {"CTASRECEBER", "TEMPORÁRIO-Contas BAIXADAS", {}, "", {"12"}},
        {"CTASRECEBER", "TEMPORÁRIO-Contas Emitidas HOJE", {}, "", {"11"}},
        {"CTASRECEBER",
         "PESQUISA",
         busca("(ID_CLIENTE = :FG_0)", "FG_0", cli2),
         "",
         {"11", "12", "13"},
         true},
        {"CTASPAGAR", "", {}, "", {"20", "21", "22", "23", "24", "25", "26"}, true},
        {"CTASPAGAR", "TEMPORÁRIO-TODAS as Contas", {}, "", {"20", "21", "22", "23", "24", "25", "26"}, true},
        {"CTASPAGAR", "TEMPORÁRIO-Contas ATRASADAS e Vencendo HOJE", {}, "", {"20", "22", "26"}},
        {"CTASPAGAR", "TEMPORÁRIO-Contas ATRASADAS", {}, "", {"20", "22"}},
        {"CTASPAGAR", "TEMPORÁRIO-Todas as Contas a pagar", {}, "", {"20", "22", "23", "24", "25", "26"}},
        {"CTASPAGAR", "TEMPORÁRIO-Contas Vencendo HOJE", {}, "", {"26"}},
        {"CTASPAGAR", "TEMPORÁRIO-Contas PAGAS", {}, "", {"21"}},
        {"CTASPAGAR", "TEMPORÁRIO-Contas À VENCER", {}, "", {"23", "24", "25"}},
        {"CTASPAGAR", "TEMPORÁRIO-Contas CANCELADAS", {}, "", {"24"}},
        {"CTASPAGAR", "TEMPORÁRIO-Contas BAIXADAS", {}, "", {"25"}},
        {"CTASPAGAR", "TEMPORÁRIO-Contas AGENDADAS VENCIDAS", {}, "", {"22"}},
        {"CTASPAGAR", "TEMPORÁRIO-Contas AGENDADAS", {}, "", {"22", "23"}},
        {"CTASPAGAR",
         "PESQUISA",
         busca("(ID_CTAPAG = :FG_0)", "FG_0", QVariant::fromValue(qint64(21))),
         "",
         {"21"}},
        {"CHEQUESPRE", "", {}, "", {"70", "71", "72", "73"}},
        {"CHEQUESPRE", "TEMPORÁRIO-TODOS os Cheques", {}, "", {"70", "71", "72", "73"}, true},
        {"CHEQUESPRE", "TEMPORÁRIO-Em Cobrança", {}, "", {"73"}},
        {"CHEQUESPRE", "TEMPORÁRIO-Bons para Hoje", {}, "", {"70"}},
        {"CHEQUESPRE", "TEMPORÁRIO-Depositados/Recebidos", {}, "", {"71"}},
        {"CHEQUESPRE", "TEMPORÁRIO-Devolvidos", {}, "", {"72"}},
        {"CHEQUESPRE", "TEMPORÁRIO-Não Depositados", {}, "", {"70", "72", "73"}},
        {"CHEQUESPRE", "PESQUISA", busca("(ID_CLIENTE = :FG_0)", "FG_0", cli2), "", {"72"}},
        {"CAIXA", "", {}, "", {"81", "80"}, true},
        {"CAIXA", "TEMPORÁRIO-Movimentação do DIA", {}, "", {"80"}},
        {"CAIXA", "TEMPORÁRIO-TODOS", {}, "", {"81", "80"}, true},
        {"CAIXA", "TEMPORÁRIO-Movimentação do MÊS", {}, "", doMes},
        {"CAIXA", "TEMPORÁRIO-Movimentação DOS ÚLTIMOS 3 DIAS", {}, "", {"81", "80"}},
        {"CAIXA",
         "PESQUISA",
         busca("(VLR_MOVTO = :FG_0)", "FG_0", QVariant::fromValue(qint64(30))),
         "",
         {"81"}},
        {"CAIXA", "", {}, "DT_MOVTO DESC", {"80", "81"}, true},
        {"MOVDIARIO", "", {}, "", {"80", "81", "82"}, true},
        {"MOVDIARIO", "TEMPORÁRIO-Conta CAIXA", {}, "", {"80", "81"}},
        {"MOVDIARIO", "TEMPORÁRIO-Movimentação DO ANO", {}, "", doAno},
        {"MOVDIARIO", "TEMPORÁRIO-Movimentação do Mês", {}, "", QStringList(doMes) << "82"},
        {"MOVDIARIO", "TEMPORÁRIO-TODAS as contas", {}, "", {"80", "81", "82"}, true},
        {"MOVDIARIO",
         "PESQUISA",
         busca("(ID_CTAPLA = :FG_0)", "FG_0", QVariant::fromValue(qint64(9))),
         "",
         {"82"}},
        {"BANCOS", "", {}, "", {"1", "2"}},
        {"BANCOS",
         "PESQUISA",
         busca("(ID_CTAPLA = :FG_0)", "FG_0", QVariant::fromValue(qint64(102))),
         "",
         {"2"}},
        {"MOVBANCOS", "", {}, "", {"90", "91", "92"}, true},
        {"MOVBANCOS", "TEMPORÁRIO-Lançamentos NÃO COMPENSADOS", {}, "", {"91", "92"}},
        {"MOVBANCOS", "TEMPORÁRIO-Lançamentos COMPENSADOS", {}, "", {"90"}},
        {"MOVBANCOS", "TEMPORÁRIO-TODOS os lançamentos", {}, "", {"90", "91", "92"}, true},
        {"GERADORRELATORIOS", "", {}, "", {"1", "2", "3"}, false, 0, gerador},
        {"GERADORRELATORIOS", "TEMPORÁRIO-Recarregar", {}, "", {"1", "2", "3"}, false, 0, gerador},
        {"GERADORRELATORIOS",
         "PESQUISA",
         busca("(NOME = :FG_0)", "FG_0", "LOJA 50% OFF"),
         "",
         {"2"},
         false,
         0,
         gerador},
        {"MOVBANCOS",
         "PESQUISA",
         busca("(VALOR = :FG_0)", "FG_0", QVariant::fromValue(qint64(1))),
         "",
         {"92"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(QStringLiteral("%1 / %2 / %3")
                         .arg(caso.modulo, QString::fromUtf8(caso.filtro), caso.ordem)
                         .toStdString());
        // A new engine per case, because searches and quick filters stay in the object and would
        // narrow the next case.
        TFiltroBrowse f(contexto());
        // Must be set before the reload, which reads it: a plain NFCOMPRA reload shows invoice 40
        // alone with 0, and both 40 and 41 with 2.
        f.iFiltroTmp = caso.filtroTmp;
        f.SQL = QString::fromUtf8(caso.sql);
        // A statement the database refuses arrives as an exception. Catching it here lets the
        // remaining cases run, whereas a false result from Filtra ends the whole test through
        // ASSERT_TRUE.
        try {
            ASSERT_TRUE(f.Filtra(QString::fromUtf8(caso.modulo), caso.onde, QString::fromUtf8(caso.filtro),
                                 QString::fromUtf8(caso.ordem)));
        } catch (const std::exception &e) {
            // Prints the statement beside the database's message, since the message alone seldom
            // shows which part of the built SQL was wrong. The row check is skipped, as there is
            // no result to read.
            ADD_FAILURE() << e.what() << "\n" << f.ComandoAtual.SQL.toStdString();
            continue;
        }
        const QStringList obtidos = ids(f);
        // The order is compared just where the case asks for it, so a module without a fixed order
        // does not fail when the database returns its rows in another sequence.
        if (caso.emOrdem)
            EXPECT_EQ(obtidos, caso.esperado) << f.ComandoAtual.SQL.toStdString();
        else
            EXPECT_EQ(comoConjunto(obtidos), comoConjunto(caso.esperado)) << f.ComandoAtual.SQL.toStdString();
        // no value ever travels in the statement's text
        EXPECT_FALSE(f.ComandoAtual.SQL.contains(QLatin1String("VISITA")));
        // Together with the line above, this looks for two values used by the searches in the
        // table. They must reach the database as parameters, so finding either in the text means a
        // condition was pasted in.
        EXPECT_FALSE(f.ComandoAtual.SQL.contains(QLatin1String("SN-1")));
    }
}

// The bank movements of the account in use come from the balance procedure, with the running balance.
TEST_F(BrowseEngineTest, BankAccountInUseReadsTheBalanceProcedure)
{
    // The same module without an account in use lists 90, 91 and 92. Setting the account switches
    // the source and leaves out 92, which belongs to account 2.
    auto ctx = contexto();
    ctx.sBancoEmUso = QStringLiteral("CONTA A");
    ctx.iContaEmUso = 1;
    TFiltroBrowse f(ctx);
    ASSERT_TRUE(f.Filtra(QStringLiteral("MOVBANCOS"), {}, QString(), QString()));
    // Key and balance are joined into one string so that a single comparison covers the rows,
    // their order and the running sum.
    QStringList saldos;
    for (auto *q = f.Consulta(); !q->eof(); q->next())
        saldos << q->field(0).asString() + QLatin1Char('=') + q->field(QStringLiteral("SALDO")).asString();
    // Movement 90 is a credit of 40 and 91 a debit of 15, so the balance goes from 40 to 25. The
    // result also depends on the older movement coming first.
    EXPECT_EQ(saldos, (QStringList{"90=40", "91=25"}));
    // an order that is not a column of the list never reaches the procedure
    EXPECT_EQ(
        f.OrdemValida(QStringLiteral("MOVBANCOS"), QStringLiteral("DT_MOVTO; delete from TB_BANCO_CTA")),
        QString());
    // Accepted columns come back in the module's own spelling, in upper case and joined by a bare
    // comma. The caller's text is not passed through as typed.
    EXPECT_EQ(f.OrdemValida(QStringLiteral("MOVBANCOS"), QStringLiteral("dt_movto desc, VALOR")),
              QStringLiteral("DT_MOVTO DESC,VALOR"));
}

TEST_F(BrowseEngineTest, SearchesNarrowEachOtherAndDetailSearchesStartAfresh)
{
    // Two searches go to the same engine one after the other. The second must be added to the
    // first and not replace it, which is why the object is kept between the calls.
    TFiltroBrowse f(contexto());
    f.Filtra(QStringLiteral("CTASRECEBER"),
             busca("(ID_CLIENTE = :FG_0)", "FG_0", QVariant::fromValue(qint64(2))),
             QStringLiteral("PESQUISA"), QString());
    f.Filtra(QStringLiteral("CTASRECEBER"),
             busca("(VLR_CTAREC > :FG_0)", "FG_0", QVariant::fromValue(qint64(25))),
             QStringLiteral("PESQUISA"), QString());
    // Both searches arrive with the placeholder FG_0. The prefix P0_ or P1_, from their position,
    // keeps the names apart; without it one value would serve both conditions.
    EXPECT_EQ(f.sWhereBrowseProcura.SQL,
              QStringLiteral("(ID_CLIENTE = :P0_FG_0) and (VLR_CTAREC > :P1_FG_0)"));
    // Customer 2 has receivables 11, 12 and 13 with values 50, 20 and 30, and the second
    // condition, above 25, takes out 12.
    EXPECT_EQ(ids(f), (QStringList{"11", "13"}));
    // a plain reload keeps both
    f.Filtra(QStringLiteral("CTASRECEBER"), {}, QString(), QString());
    EXPECT_EQ(ids(f), (QStringList{"11", "13"}));

    // products: a search in the serials grid, then a main-grid search drops the first
    TFiltroBrowse e(contexto());
    e.Filtra(QStringLiteral("ESTOQUE"), busca("(NUM_SERIAL = :FG_0)", "FG_0", "SN-1"),
             QStringLiteral("PESQUISA_1"), QString());
    // Serial SN-1 belongs to product 50 and PREGO is product 51. Had the two searches been joined,
    // the list would be empty; getting 51 shows that the first one was dropped.
    e.Filtra(QStringLiteral("ESTOQUE"), busca("(DESCRICAO = :FG_0)", "FG_0", "PREGO"),
             QStringLiteral("PESQUISA"), QString());
    // The mark left by the serials search is still set after the main-grid search, so it tells
    // that a detail search took place, not that one is in force.
    EXPECT_TRUE(e.bPesquisouNosDetalhes);
    EXPECT_EQ(ids(e), QStringList{"51"});
}

TEST_F(BrowseEngineTest, CustomersStatusAndQuickFilterStandTogether)
{
    // The status is a separate setting from the quick filter, and both must apply to the same
    // reload. It is set once and has to last through the two Filtra calls.
    TFiltroBrowse f(contexto());
    f.status_pesquisa = QStringLiteral("A");
    f.Filtra(QStringLiteral("CLIENTES"), {}, QStringLiteral("TEMPORÁRIO-Clientes com Contas ATRASADAS"),
             QString());
    EXPECT_EQ(f.iFiltroTmp, 1);
    // The description is built from the status wording followed by the quick filter's name without
    // its TEMPORÁRIO- prefix.
    EXPECT_EQ(f.sBrowseTempDescricao, QStringLiteral("Clientes Ativos Clientes com Contas ATRASADAS"));
    EXPECT_EQ(comoConjunto(ids(f)), comoConjunto({"1", "2"}));
    // Reuses the engine on purpose: the new quick filter must replace the earlier one, while the
    // status stays.
    f.Filtra(QStringLiteral("CLIENTES"), {}, QStringLiteral("TEMPORÁRIO-Clientes com Contas EM DIA"),
             QString());
    EXPECT_EQ(f.sBrowseTempDescricao, QStringLiteral("Clientes Ativos Clientes com Contas EM DIA"));
    EXPECT_TRUE(ids(f).isEmpty()); // customer 3, the only one up to date, is inactive
}

// "Últimos registros" with 35 and 36 rows: customers and suppliers show every row up to 35 (and drop the
// kept descriptions); beyond that every module shows the 35 newest.
TEST_F(BrowseEngineTest, LastRecordsWith35And36Rows)
{
    // Describes how to fill one module's table up to an exact row count. The fixture's own rows
    // count towards the total, so noFixture has to follow any change to the inserts of the suite
    // setup.
    struct Caso
    {
        const char *modulo;
        const char *insere; // a statement with :i for the new key
        const char *tabela;
        const char *chave;
        int noFixture;
        // Key of the fixture row that must disappear first once the table holds more than 35 rows.
        const char *maisAntigo;
        // True for the modules that treat a table of up to 35 rows as a special case: customers
        // and suppliers.
        bool contaAntes;
    } casos[] = {
        {"CLIENTES", "insert into TB_CLIENTE (ID_CLIENTE, NOME) values (:i, 'C')", "TB_CLIENTE", "ID_CLIENTE",
         3, "1", true},
        {"FORNECEDORES", "insert into TB_FORNECEDOR (ID_FORNEC, NOME) values (:i, 'F')", "TB_FORNECEDOR",
         "ID_FORNEC", 2, "1", true},
        {"ESTOQUE", "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (:i, 'P')", "TB_ESTOQUE",
         "ID_ESTOQUE", 2, "50", false},
        {"NFVENDA", "insert into TB_NFVENDA (ID_NFVENDA) values (:i)", "TB_NFVENDA", "ID_NFVENDA", 2, "30",
         false},
        {"NFCOMPRA", "insert into TB_NFCOMPRA (ID_NFCOMPRA) values (:i)", "TB_NFCOMPRA", "ID_NFCOMPRA", 2,
         "40", false},
    };
    for (const Caso &caso : casos) {
        // The two totals stand on either side of the limit, where an error of one row would show.
        for (int total : {35, 36}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(caso.modulo).arg(total).toStdString());
            // A single Firebird block inserts the missing rows with keys from 1000. For customers
            // and a total of 35 the bound is 1000 + 35 - 3 = 1032, so keys 1000 to 1031 add 32
            // rows to the fixture's 3.
            exec(
                QStringLiteral("execute block as declare i integer = 1000; begin while (i < %1) do begin %2; "
                               "i = i + 1; end end")
                    .arg(1000 + total - caso.noFixture)
                    .arg(QString::fromUtf8(caso.insere)));
            TFiltroBrowse f(contexto());
            f.CamposModulo(QString::fromUtf8(caso.modulo));
            // A filter already switched off has no effect on the rows, so what happens to this
            // list depends on the reload's clean-up and not on filtering.
            f.ListFiltros = {QStringLiteral("(I)um filtro desligado")};
            ASSERT_TRUE(
                f.Filtra(QString::fromUtf8(caso.modulo), {}, QStringLiteral("Últimos registros"), QString()));
            const QStringList r = ids(f);
            // The size is 35 for both totals, so by itself it cannot tell a full list from a cut
            // one; the next check on the oldest key does.
            EXPECT_EQ(r.size(), 35);
            EXPECT_EQ(r.contains(QString::fromUtf8(caso.maisAntigo)), total == 35);
            // the small tables of customers and suppliers are shown whole, without the kept descriptions
            const bool esvazia = caso.contaAntes && total == 35;
            // Invoices of sale lose the descriptions with either total. Products and purchase
            // invoices keep them with either total, and customers and suppliers lose them with 35
            // rows and keep them with 36.
            EXPECT_EQ(f.ListFiltros.isEmpty(),
                      esvazia || QLatin1String(caso.modulo) == QLatin1String("NFVENDA"));
            // Brings the table back to the fixture's rows, because the next total is computed from
            // noFixture.
            exec(QStringLiteral("delete from %1 where %2 >= 1000").arg(caso.tabela, caso.chave));
        }
    }
}

// The lists mark the rows the logged-in employee marked; the receivables and payables hide written-off and
// cancelled rows when the parameter says so, and go to the last row when the other one does.
TEST_F(BrowseEngineTest, MarksAndFinanceParameters)
{
    // Two marks in the same module made by different employees: record 10 by employee 3 and record
    // 11 by employee 4. The second is there to be ignored.
    exec(QStringLiteral(
        "insert into TB_TEMP_MARCADO (ID_REGISTRO, ID_FUNCIONARIO, ID_MODULO) values (10, 3, 10)"));
    exec(QStringLiteral(
        "insert into TB_TEMP_MARCADO (ID_REGISTRO, ID_FUNCIONARIO, ID_MODULO) values (11, 4, 10)"));
    TFiltroBrowse f(contexto());
    ASSERT_TRUE(f.Filtra(QStringLiteral("CTASRECEBER"), {}, QString(), QString()));
    QStringList marcados;
    for (auto *q = f.Consulta(); !q->eof(); q->next())
        if (q->field(QStringLiteral("MARCADO")).asString() == QLatin1String("S"))
            marcados << q->field(0).asString();
    // Record 11 is in the list too, but its mark belongs to another employee, so it does not read
    // S here.
    EXPECT_EQ(marcados, QStringList{"10"});
    // Checked before the parameter is written, so that the true value further down can be put down
    // to the parameter.
    EXPECT_FALSE(f.IrParaUltimo);
    // The table is emptied so that these marks do not show up in lists read later.
    exec(QStringLiteral("delete from TB_TEMP_MARCADO"));

    // Both parameters are written before the next engines are built, and the loop uses new
    // objects, so nothing read earlier can hide the change.
    shared::GravaParametro(conn(), QStringLiteral("OCULTA_BAIXADAS_CANCELADAS"), QStringLiteral("1"),
                           QString());
    shared::GravaParametro(conn(), QStringLiteral("ULTIMO_REGISTRO_FINANCEIRO"), QStringLiteral("1"),
                           QString());
    // The quick filter named for every account must hide the rows too; it does not override the
    // parameter.
    for (const char *filtro : {"", "TEMPORÁRIO-TODAS as Contas"}) {
        SCOPED_TRACE(filtro);
        TFiltroBrowse r(contexto());
        ASSERT_TRUE(r.Filtra(QStringLiteral("CTASRECEBER"), {}, QString::fromUtf8(filtro), QString()));
        // Receivables 12 and 15 vanish, with kinds B and C. Receivable 14 is settled with kind D
        // and stays, so being paid is not a reason to hide a row.
        EXPECT_EQ(comoConjunto(ids(r)), comoConjunto({"10", "11", "13", "14", "16"}));
        TFiltroBrowse p(contexto());
        ASSERT_TRUE(p.Filtra(QStringLiteral("CTASPAGAR"), {}, QString::fromUtf8(filtro), QString()));
        // Payables 25 and 24 go for the same kinds B and C, while 21, paid with kind D, remains.
        EXPECT_EQ(comoConjunto(ids(p)), comoConjunto({"20", "21", "22", "23", "26"}));
        EXPECT_TRUE(p.IrParaUltimo);
    }
}

TEST_F(BrowseEngineTest, ReceivablesOfACnpjFilterUseTheFirst1500Customers)
{
    // Adds 2,000 customers, keys 1000 to 2999, each with a CNPJ from 22.1000 to 22.2999 and one
    // receivable under the same key. Sharing the key lets the receivables in the result tell which
    // customers were picked.
    exec(QStringLiteral("execute block as declare i integer = 1000; begin while (i < 3000) do begin "
                        "insert into TB_CLIENTE (ID_CLIENTE, NOME) values (:i, 'PJ'); "
                        "insert into TB_CLI_PJ (ID_CLIENTE, CNPJ) values (:i, '22.' || :i); "
                        "insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DT_VENCTO, VLR_CTAREC) values "
                        "(:i, :i, current_date, 1); "
                        "i = i + 1; end end"));
    TFiltroBrowse f(contexto());
    // Matches the start of the CNPJ. The fixture's own company has a number starting with 11., so
    // it stays out of the count.
    CondicaoFiltro cnpj{QStringLiteral("CNPJ"),
                        QStringLiteral("CNPJ"),
                        TipoCampoFiltro::Texto,
                        2,
                        ModoTexto::ComecandoCom,
                        {},
                        {},
                        QStringLiteral("22.")};
    // Filtra gets no condition and no filter text below; the narrowing comes from this member
    // alone.
    f.sUltimoFiltro = cnpj;
    ASSERT_TRUE(f.Filtra(QStringLiteral("CTASRECEBER"), {}, QString(), QString()));
    const QStringList r = ids(f);
    // Of the 2,000 matching customers the first 1,500 by key are used, so the keys run from 1000
    // to 1000 + 1500 - 1 = 2499.
    EXPECT_EQ(r.size(), 1500);
    EXPECT_EQ(r.first(), QStringLiteral("1000"));
    EXPECT_EQ(r.last(), QStringLiteral("2499"));
    // no customer: an empty list
    f.sUltimoFiltro->texto = QStringLiteral("99.");
    // With no customer found, the reload must give no rows. Dropping the condition instead would
    // list every receivable.
    f.Filtra(QStringLiteral("CTASRECEBER"), {}, QString(), QString());
    EXPECT_TRUE(ids(f).isEmpty());
    // Rows that refer to a customer are deleted before the customer itself. The bound of 1000
    // spares the fixture's rows.
    exec(QStringLiteral("delete from TB_CONTA_RECEBER where ID_CTAREC >= 1000"));
    exec(QStringLiteral("delete from TB_CLI_PJ where ID_CLIENTE >= 1000"));
    exec(QStringLiteral("delete from TB_CLIENTE where ID_CLIENTE >= 1000"));
}

TEST_F(BrowseEngineTest, ReportGeneratorRunsOnlyOneSelectReadOnly)
{
    // An empty result is how the function refuses a statement; an accepted one comes back as the
    // text to run.
    EXPECT_TRUE(backoffice::ComandoRelatorioPermitido(QStringLiteral("delete from TB_CLIENTE")).isEmpty());
    EXPECT_TRUE(backoffice::ComandoRelatorioPermitido(
                    QStringLiteral("select 1 from rdb$database; delete from TB_CLIENTE"))
                    .isEmpty());
    // The semicolon inside the quotes is data and must not count as a second statement, while the
    // one at the end is removed. Dropping the final one matters wherever the text is placed inside
    // a larger select.
    EXPECT_EQ(backoffice::ComandoRelatorioPermitido(QStringLiteral("select ';' as A from rdb$database;")),
              QStringLiteral("select ';' as A from rdb$database"));
    EXPECT_FALSE(backoffice::ComandoRelatorioPermitido(
                     QStringLiteral("with x as (select 1 a from rdb$database) select * from x"))
                     .isEmpty());

    TFiltroBrowse f(contexto());
    f.SQL = QStringLiteral("select ID_CLIENTE, NOME from TB_CLIENTE");
    // The description is what the user reads and does not filter. The condition at the same
    // position in ListWhereBrowse does, so the two lists have to be filled together.
    f.ListFiltros = {QStringLiteral("ID_CLIENTE Maior ou igual a 2 e ID_CLIENTE Menor ou igual a 3")};
    // Carries a lower and an upper bound, 2 and 3, as bound integers. It is applied to a column of
    // the report's own result, not to a module table.
    f.ListWhereBrowse = {CondicaoFiltro{QStringLiteral("ID_CLIENTE"), QStringLiteral("ID_CLIENTE"),
                                        TipoCampoFiltro::Inteiro, 0, ModoTexto::CampoInteiro,
                                        QVariant::fromValue(qint64(2)), QVariant::fromValue(qint64(3))}};
    ASSERT_TRUE(f.Filtra(QStringLiteral("GERADORRELATORIOS"), {}, QString(), QString()));
    // The flag travels with the command, so the report runs without the right to change data even
    // after its text has been accepted.
    EXPECT_TRUE(f.ComandoAtual.somenteLeitura);
    EXPECT_EQ(comoConjunto(ids(f)), comoConjunto({"2", "3"}));

    // a statement the database refuses raises out of the reload, which stores nothing
    TFiltroBrowse falha(contexto());
    falha.SQL = QStringLiteral("select * from TB_QUE_NAO_EXISTE");
    EXPECT_THROW(falha.Filtra(QStringLiteral("GERADORRELATORIOS"), {}, QString(), QString()),
                 platform::db::DbError);
    // Module 48 is the one under which the report generator's settings are stored. Counting its
    // rows shows whether the failed reload wrote anything.
    platform::db::Query linha(
        conn(), QStringLiteral("select count(*) from TB_FUNC_MOD_PARAMETRO_SIS where ID_MODULO = 48"));
    linha.open();
    EXPECT_EQ(linha.field(0).asInteger(), 1); // the one written by the reload above
    linha.close();

    TFiltroBrowse g(contexto());
    g.SQL = QStringLiteral("select 1 from rdb$database; delete from TB_CLIENTE");
    // A refused statement raises the same error type as one the database rejects, so a caller
    // handles both in one place and does not have to look for a false result.
    EXPECT_THROW(g.Filtra(QStringLiteral("GERADORRELATORIOS"), {}, QString(), QString()),
                 platform::db::DbError);
}

TEST_F(BrowseEngineTest, KeptFiltersAccessorsAndStoredRow)
{
    TFiltroBrowse f(contexto());
    f.CamposModulo(QStringLiteral("CLIENTES"));
    // Builds a "contains" condition with the field name used as its label too. The same helper
    // makes the values to store and the values expected back, which works because conditions
    // compare by content.
    const auto texto = [](const char *campo, const char *valor) {
        return CondicaoFiltro{QString::fromUtf8(campo),
                              QString::fromUtf8(campo),
                              TipoCampoFiltro::Texto,
                              2,
                              ModoTexto::Contendo,
                              {},
                              {},
                              QString::fromUtf8(valor)};
    };
    // The mark in front of a description gives its state: none for a filter in force, (I) for one
    // switched off by the user, (A) for an automatic one, which also applies.
    f.ListFiltros = {QStringLiteral("NOME contendo 'LOJA'"), QStringLiteral("(I)NOME contendo 'CAIXA'"),
                     QStringLiteral("(A)STATUS igual a 'A'")};
    f.ListWhereBrowse = {texto("NOME", "LOJA"), texto("NOME", "CAIXA"), texto("STATUS", "A")};
    // The switched-off condition at position 1 is skipped, but the others keep their place in the
    // list in their parameter names: F0_0 and F2_0, not F1_0.
    EXPECT_EQ(
        f.sWhereBrowse().SQL,
        QStringLiteral(
            "NOME collate UNICODE_CI_AI like cast(:F0_0 as varchar(8191)) escape '\\' and STATUS collate "
            "UNICODE_CI_AI like cast(:F2_0 as varchar(8191)) escape '\\'"));
    EXPECT_EQ(f.sFiltrosAtivos(), QStringLiteral("NOME contendo 'LOJA'\n(A)STATUS igual a 'A'"));
    // The active conditions and their descriptions are passed as a pair taken from the same lists,
    // so the label shown matches what filters the rows.
    ASSERT_TRUE(f.Filtra(QStringLiteral("CLIENTES"), f.sWhereBrowse(), f.sFiltrosAtivos(), QString()));
    // Customer 2, LOJA 50% OFF, is the one active customer whose name contains LOJA.
    EXPECT_EQ(ids(f), QStringList{"2"});
    // The line break that separates descriptions in sFiltrosAtivos becomes a comma in the label.
    EXPECT_EQ(f.LabelFiltros, QStringLiteral("Filtros: NOME contendo 'LOJA', (A)STATUS igual a 'A'"));

    platform::db::Query q(
        conn(),
        QStringLiteral("select FILTRO_DESC, FILTRO_WHERE, FILTRO_INICIAL from TB_FUNC_MOD_PARAMETRO_SIS "
                       "where ID_MODULO = 1 and ID_FUNCIONARIO = 3"));
    q.open();
    ASSERT_FALSE(q.eof());
    // The switched-off filter is stored with its mark, so that it comes back switched off. The
    // automatic one is left out, although it took part in the reload. The bar separates the
    // descriptions.
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("NOME contendo 'LOJA'|(I)NOME contendo 'CAIXA'"));
    EXPECT_EQ(q.field(2).asInteger(), 0);
    // Decoding needs the module's columns as well as the two stored texts. The check goes through
    // the real stored row, so it covers the encoding and the width of the database columns
    // together.
    const auto lidos = backoffice::DecodificaFiltros(q.field(0).asString(), q.field(1).asString(),
                                                     f.CamposModulo("CLIENTES"));
    EXPECT_EQ(lidos.descricoes, (QStringList{"NOME contendo 'LOJA'", "(I)NOME contendo 'CAIXA'"}));
    EXPECT_EQ(lidos.condicoes, (QList<CondicaoFiltro>{texto("NOME", "LOJA"), texto("NOME", "CAIXA")}));
    // Closed here and opened again after the next reload; the open result would not show the newly
    // written row.
    q.close();

    // only the leading descriptions within 2,000 characters are stored
    f.ListFiltros = {QString(1200, QLatin1Char('a')), QString(799, QLatin1Char('b')),
                     QString(10, QLatin1Char('c'))};
    // Three conditions for three descriptions, as storing must cut both lists at the same place.
    f.ListWhereBrowse = {texto("NOME", "A"), texto("NOME", "B"), texto("NOME", "C")};
    // The first two fit exactly: 1200 + 799 characters and one separator make 2,000. The third,
    // ten characters long, would pass the limit.
    EXPECT_EQ(f.getFiltros_StrList(2000, false, false).size(), 2);
    f.Filtra(QStringLiteral("CLIENTES"), f.sWhereBrowse(), f.sFiltrosAtivos(), QString());
    q.open();
    EXPECT_EQ(q.field(0).asString().size(), 2000);
    // The conditions are cut to two as well. If a third were stored, positions would no longer
    // pair with the descriptions on the next read.
    EXPECT_EQ(backoffice::DecodificaFiltros(q.field(0).asString(), q.field(1).asString(),
                                            f.CamposModulo("CLIENTES"))
                  .condicoes.size(),
              2);
    q.close();

    // reports: 400 characters become 300 and "..."
    f.ListFiltros = {QString(400, QLatin1Char('x'))};
    // The prefix "Filtros: " has 9 characters and counts towards the 300, which leaves 291 of the
    // text before the dots.
    EXPECT_EQ(f.getFiltros_Relatorios(),
              QStringLiteral("Filtros: ") + QString(291, QLatin1Char('x')) + QStringLiteral("..."));
    // An index before the start or past the end answers false, so callers can ask without checking
    // the selection first.
    EXPECT_FALSE(f.Filtro_TipoExceto(-1));
    EXPECT_FALSE(f.Filtro_TipoExceto(1));
    // The word "exceto" is looked for after the state mark, so switching the filter off does not
    // hide its kind.
    f.ListFiltros = {QStringLiteral("(I)exceto NOME igual a 'A'")};
    EXPECT_TRUE(f.Filtro_TipoExceto(0));

    // before a quick filter: the searches go, the kept filters are set aside for the moment or dropped
    f.ListFiltros = {QStringLiteral("a"), QStringLiteral("(I)b")};
    f.ListWhereBrowse = {texto("NOME", "A"), texto("NOME", "B")};
    // Gives the engine an active search next to the kept filters, so that the clean-up can be seen
    // to treat the two differently.
    f.sWhereBrowseProcura = TCondicaoSQL{QStringLiteral("ID_CLIENTE = 1"), {}};
    f.sPesquisasAtivas = QStringLiteral("x");
    // Chooses between the two ways to clear: with true the kept filters are set aside, with false
    // they are dropped.
    f.bNovasOpcoesFiltro = true;
    EXPECT_TRUE(f.LimpaPesquisaFiltros());
    // The active filter gets the mark (T), for set aside. The other was already off by the user's
    // choice and keeps (I), so it will not be switched on by mistake later.
    EXPECT_EQ(f.ListFiltros, (QStringList{"(T)a", "(I)b"}));
    EXPECT_TRUE(f.sWhereBrowseProcura.SQL.isEmpty());
    EXPECT_TRUE(f.sPesquisasAtivas.isEmpty());
    // Undoes the setting aside: (T) is removed and "a" is in force again, while "(I)b" stays off.
    f.Temporario_AjustarFiltros(true);
    EXPECT_EQ(f.ListFiltros, (QStringList{"a", "(I)b"}));
    f.bNovasOpcoesFiltro = false;
    f.LimpaPesquisaFiltros();
    // The descriptions and the conditions are emptied together, so the lists stay paired.
    EXPECT_TRUE(f.ListFiltros.isEmpty());
    EXPECT_TRUE(f.ListWhereBrowse.isEmpty());

    // reports only: nothing happens
    TFiltroBrowse r(contexto());
    r.FAcessarSomenteRelatorios = true;
    EXPECT_FALSE(r.Filtra(QStringLiteral("CLIENTES"), {}, QString(), QString()));
    // No query exists when a reload is turned down, so a caller must test the result of Filtra or
    // this pointer before reading rows.
    EXPECT_EQ(r.Consulta(), nullptr);
    EXPECT_EQ(r.PermissoesAplicadas, 0);
    EXPECT_FALSE(r.Filtra(QString(), {}, QString(), QString()));
    TFiltroBrowse vazio(contexto());
    EXPECT_FALSE(vazio.Filtra(QString(), {}, QString(), QString()));
    // Both engines return false for an empty module, but this one has gone through the permissions
    // once. The step therefore comes before the module is looked at, and the reports-only flag
    // stops the reload even earlier.
    EXPECT_EQ(vazio.PermissoesAplicadas, 1);
}

TEST_F(BrowseEngineTest, KeptFiltersSwitchedOffSetAsideAndTakenOut)
{
    TFiltroBrowse f(contexto());
    f.ListFiltros = {QStringLiteral("(I)NOME contendo 'A'"), QStringLiteral("(T)NOME contendo 'B'"),
                     QStringLiteral("(A)STATUS igual a 'A'")};
    // Two conditions for three descriptions: the automatic filter at the end has none of its own
    // here. Such filters must come last, or the positions of the others would no longer match.
    f.ListWhereBrowse = {CondicaoFiltro{}, CondicaoFiltro{}};
    // (I) and (T) are told apart although both switch a filter off, because a set-aside filter is
    // meant to return and one the user switched off is not.
    EXPECT_TRUE(f.Filtro_Inativo_Usuario(0));
    EXPECT_FALSE(f.Filtro_Inativo_Temporario(0));
    EXPECT_TRUE(f.Filtro_Inativo_Temporario(1));
    EXPECT_FALSE(f.Filtro_Inativo_Usuario(1));
    EXPECT_FALSE(f.Filtro_Ativo(0));
    EXPECT_FALSE(f.Filtro_Ativo(1));
    EXPECT_TRUE(f.Filtro_Ativo(2)); // an automatic filter is in force
    EXPECT_FALSE(f.Filtro_Inativo_Usuario(3));
    // An index past the end counts as in force, the opposite of the two inactive tests, as neither
    // mark can be found there.
    EXPECT_TRUE(f.Filtro_Ativo(3));

    // switching one on or off keeps its visible description, and drops the set-aside mark
    f.Filtro_DefineStatus(0, true);
    f.Filtro_DefineStatus(1, false);
    // The (T) mark is replaced by (I) and not stacked on it. From here on the filter is off by
    // choice and would not be brought back with those set aside.
    f.Filtro_DefineStatus(2, false);
    // No such position exists, and the call must leave the list as it is.
    f.Filtro_DefineStatus(5, true);
    EXPECT_EQ(f.ListFiltros,
              (QStringList{"NOME contendo 'A'", "(I)NOME contendo 'B'", "(I)STATUS igual a 'A'"}));

    // taken out with its condition; one with no condition kept goes alone
    f.Filtro_Remove(2);
    // The higher position was taken out first, so position 0 still names the same filter. Removing
    // it drops its condition too.
    f.Filtro_Remove(0);
    // Past the end again, after the list has shrunk to one entry: nothing is removed.
    f.Filtro_Remove(4);
    EXPECT_EQ(f.ListFiltros, QStringList{"(I)NOME contendo 'B'"});
    // One description and one condition are left, so position 0 in both lists still speaks of the
    // same filter.
    EXPECT_EQ(f.ListWhereBrowse.size(), 1);
}

TEST_F(BrowseEngineTest, InvoiceOrderByDateAndTimeIsSavedAsTheDate)
{
    TFiltroBrowse f(contexto());
    // The order has two columns and both apply to the rows shown, though just the date is kept in
    // the settings row.
    ASSERT_TRUE(
        f.Filtra(QStringLiteral("NFVENDA"), {}, QString(), QStringLiteral("DT_SAIDA DESC,HR_SAIDA DESC")));
    // Invoice 30 left today and 31 yesterday, so the descending date alone settles this order.
    EXPECT_EQ(ids(f), (QStringList{"30", "31"}));
    // Filtra stores the order as part of the reload, with no separate call to save it. Module 5 is
    // the one used for the sale invoices.
    platform::db::Query q(
        conn(), QStringLiteral("select ORDENADO_POR from TB_FUNC_MOD_PARAMETRO_SIS where ID_MODULO = 5"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("DT_SAIDA DESC"));
}

TEST_F(BrowseEngineTest, EmailOfAnActiveCustomer)
{
    TFiltroBrowse f(contexto());
    EXPECT_EQ(f.LeEmailCliente(1), QStringLiteral("caixa@loja.com.br"));
    // Customer 2 is active but was inserted without an address. A null and an empty QString
    // compare equal, so either satisfies this check.
    EXPECT_EQ(f.LeEmailCliente(2), QString());
}

} // namespace tavil::test
