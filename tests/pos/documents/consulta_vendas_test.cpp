// The issued-sales list query over a fixture of NFC-e and CF-e in every status group: the menu, type and
// column filters and the rows each lists, the list's fields, and the status groups and texts.
#include "pos/sale_data/consulta_vendas_emitidas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "platform/core/convert_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/documents/status_documentos.h"
#include "shared/routines/db/server_clock.h"
#include "support/test_database.h"
#include "vendas_fixture.h"

// Builds the list query from a filter, runs it against the shared test database and compares the
// sale numbers it returns with fixed lists; a last test checks the status helpers without touching
// the database. A filter goes through MontaConsultaVendas into SQL and parameters, linhas turns
// the result into rows, and ids and texto reduce these to a sorted, comma-joined text that is easy
// to compare. The filter object carries state from one query to the next, so the order of calls
// within a test matters. The fixture sales are shared by the whole suite, so a test that writes
// has to remove its own rows.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace tavil;
using namespace tavil::pos;

namespace {

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

// The day comes from the database server, not from the machine running the test, because the SQL
// in this file dates sales with current_date and the two clocks may differ around midnight.
QDate hoje()
{
    return shared::DataHoraServidor(&conexao(), QLatin1Char('D')).date();
}

// With dias at 0 the list has no start-date limit, so old sales stay visible; a positive value is
// the REGISTRO_INICIAL setting the filter cases try out.
TContextoConsultaVendas contexto(int dias = 0)
{
    TContextoConsultaVendas c;
    c.ambiente = QStringLiteral("1");
    c.hoje = hoje();
    c.diasRegistroInicial = dias;
    return c;
}

// One listed row, with its text fields already trimmed so that padding from fixed-width columns
// can't upset a comparison.
struct Linha
{
    int id;
    QString status, descricao, fmaPgto, clonado, tipoEmissao, contingencia, cpf;
};

// Takes the filter by non-const reference because building the query changes it: the column
// condition in sFiltro and sValorFiltro is remembered and still applies to later queries of the
// same object. That is why some tests call ids and ignore its result.
QList<Linha> linhas(TFiltroVendasEmitidas &e, const TContextoConsultaVendas &ctx)
{
    const TConsultaVendas c = MontaConsultaVendas(e, ctx);
    // The transaction is declared before the query, so it is destroyed after it. A new
    // read-committed transaction for each call sees whatever earlier steps have committed.
    platform::db::Transaction t(conexao(), platform::db::TransactionOptions::readOnlyCommitted());
    platform::db::Query q(conexao(), c.sql, &t);
    // Typed values travel as parameters beside the SQL text, so they have to be bound after the
    // query is created and before it is opened.
    shared::VinculaParametrosFiltro(q, c.parametros);
    q.open();
    QList<Linha> r;
    for (; !q.eof(); q.next()) {
        auto s = [&](const char *campo) { return q.field(QString::fromLatin1(campo)).asString().trimmed(); };
        r.append({q.field(QStringLiteral("ID_NFVENDA")).asInteger(), s("STATUS"), s("STATUS_DES"),
                  s("FMA_PGTO"), s("CLONADO_NPROC"), s("TIPO_EMISSAO"), s("CONTINGENCIA"), s("CPF")});
    }
    return r;
}

QList<int> ids(TFiltroVendasEmitidas &e, const TContextoConsultaVendas &ctx)
{
    QList<int> r;
    for (const Linha &l : linhas(e, ctx))
        r << l.id;
    // The expected lists are in ascending order, so sorting here keeps the tests independent of
    // the order the query returns. Duplicates are kept, and a sale listed twice therefore fails
    // the comparison.
    std::sort(r.begin(), r.end());
    return r;
}

QString texto(const QList<int> &l)
{
    QStringList s;
    for (int i : l)
        s << QString::number(i);
    return s.join(QLatin1Char(','));
}

// Runs the whole query again on each call and picks one sale. If the sale is not listed, the
// result has id 0 and empty texts, so the caller's comparison fails on the text instead of
// stopping the test.
Linha linha(TFiltroVendasEmitidas &e, int id)
{
    for (const Linha &l : linhas(e, contexto()))
        if (l.id == id)
            return l;
    return {};
}

class ConsultaVendas : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, not before each one. All tests here read the
    // same sales, so a row left behind by one of them would show up in the lists of the others.
    static void SetUpTestSuite() { test::CriaVendasEmitidas(conexao()); }
};

// One menu choice with its document type and start-date limit; esperado holds the sale numbers in
// ascending order, as texto writes them.
struct CasoFiltro
{
    const char *nome;
    QString menu;
    QString tipo;
    int dias;
    const char *esperado;
};

} // namespace

TEST_F(ConsultaVendas, CadaFiltroDoMenuListaAsVendasDoSeuGrupo)
{
    // The first list is the union of two others: the day gives 1,9,12,21 and the pending ones
    // 7,8,9,11,12,25,26,28,29, with 9 and 12 in both but listed once. The 30-day limit takes 7,
    // 25, 28 and 29 out of it, yet 7 comes back when only NFC-e is chosen, and the plain pending
    // filter ignores the limit altogether.
    const CasoFiltro casos[] = {
        {"padrão: do dia e pendentes", filtro::DiaEPendente, filtro::TipoTodos, 0,
         "1,7,8,9,11,12,21,25,26,28,29"},
        {"REGISTRO_INICIAL 30 em Todos", filtro::DiaEPendente, filtro::TipoTodos, 30, "1,8,9,11,12,21,26"},
        {"REGISTRO_INICIAL 30 só NFCe", filtro::DiaEPendente, filtro::TipoNFCe, 30, "1,7,8,9,11,12"},
        {"REGISTRO_INICIAL 30 só SAT", filtro::DiaEPendente, filtro::TipoSAT, 30, "21,26"},
        {"do dia", filtro::Dia, filtro::TipoTodos, 0, "1,9,12,21"},
        {"pendentes", filtro::Pendente, filtro::TipoTodos, 30, "7,8,9,11,12,25,26,28,29"},
        {"autorizados", filtro::Autorizado, filtro::TipoTodos, 0, "1,2,10,21,22,27"},
        {"cancelados", filtro::Cancelado, filtro::TipoTodos, 0, "3,4,5,23"},
        {"inutilizados", filtro::Inutilizado, filtro::TipoTodos, 0, "6,24"},
        {"em contingência", filtro::Contingencia, filtro::TipoTodos, 0, "9,27,28"},
        {"autorizados só SAT", filtro::Autorizado, filtro::TipoSAT, 0, "21,22,27"},
    };
    for (const CasoFiltro &c : casos) {
        // A new filter for each case, since conditions kept from the previous one would narrow the
        // list.
        TFiltroVendasEmitidas e;
        // The type is set before the menu filter and has to survive it; otherwise the SAT-only
        // cases would list NFC-e sales as well.
        e.sFiltroTipo = c.tipo;
        e.AplicaFiltroMenu(c.menu);
        EXPECT_EQ(texto(ids(e, contexto(c.dias))), QString::fromLatin1(c.esperado)) << c.nome;
    }
}

TEST_F(ConsultaVendas, CamposDasLinhas)
{
    TFiltroVendasEmitidas e;
    e.AplicaFiltroTipo(filtro::TipoTodos); // every date
    const Linha nuncaProcessada = linha(e, 11);
    EXPECT_EQ(nuncaProcessada.descricao, QStringLiteral("Não Processada"));
    EXPECT_EQ(nuncaProcessada.clonado, QStringLiteral("S"));
    const Linha copia = linha(e, 12);
    EXPECT_EQ(copia.fmaPgto, QStringLiteral("Nenhuma"));
    EXPECT_EQ(copia.clonado, QStringLiteral("S"));
    EXPECT_EQ(linha(e, 29).clonado, QStringLiteral("S"));
    EXPECT_EQ(linha(e, 1).fmaPgto, QStringLiteral("Dinheiro"));
    EXPECT_EQ(linha(e, 1).clonado, QStringLiteral("N"));
    EXPECT_EQ(linha(e, 1).cpf, QStringLiteral("123.456.789-09"));
    EXPECT_EQ(linha(e, 8).cpf, QStringLiteral("987.654.321-00"));
    EXPECT_EQ(linha(e, 2).fmaPgto, QStringLiteral("Múltiplas"));
    EXPECT_EQ(linha(e, 9).tipoEmissao, QStringLiteral("Contingência"));
    EXPECT_EQ(linha(e, 9).contingencia, QStringLiteral("S"));
    // Sale 27 is listed by the contingency menu filter, yet its emission type still reads as
    // normal; sale 9 above shows the contingency text.
    EXPECT_EQ(linha(e, 27).tipoEmissao, QStringLiteral("Normal"));
    // Of the two SAT records of this sale, the row has to carry the cancelled status.
    EXPECT_EQ(linha(e, 23).status, QStringLiteral("07000"));
    // every sale once (the cancelled CF-e has two SAT records), never the other environment's
    EXPECT_EQ(texto(ids(e, contexto())),
              QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,21,22,23,24,25,26,27,28,29"));
}

TEST_F(ConsultaVendas, FiltrosDeColunaAcumulamESubstituem)
{
    TFiltroVendasEmitidas e;
    e.AplicaFiltroMenu(filtro::Autorizado);
    ids(e, contexto());
    // sFiltro and sValorFiltro hold a single column condition at a time. Building the query files
    // it under its column, so the next column adds to it. Of the authorised sales 1,2,10,21,22,27
    // this client leaves 1,2,21, although the name is typed in lower case.
    e.sFiltro = filtro::Cliente;
    e.sValorFiltro = QStringLiteral("d'ávila");
    EXPECT_EQ(texto(ids(e, contexto())), QStringLiteral("1,2,21"));
    e.sFiltro = filtro::Numero;
    e.sValorFiltro = QStringLiteral("1002");
    EXPECT_EQ(texto(ids(e, contexto())), QStringLiteral("2")) << "two columns both apply";
    // Had 1002 stayed beside 1001, no sale could match both and the list would be empty.
    e.sFiltro = filtro::Numero;
    e.sValorFiltro = QStringLiteral("1001");
    EXPECT_EQ(texto(ids(e, contexto())), QStringLiteral("1")) << "the same column replaces";
    // Three conditions were given but two are kept, one for the client and one for the number.
    EXPECT_EQ(e.sFiltrosColunas.size(), 2);

    // First a value that matches nothing, then a real one: sale 1 can appear only if the second
    // takes the place of the first.
    e.sFiltro = filtro::CpfCnpj;
    e.sValorFiltro = QStringLiteral("000");
    EXPECT_TRUE(ids(e, contexto()).isEmpty());
    e.sFiltro = filtro::CpfCnpj;
    e.sValorFiltro = QStringLiteral("123.456.789-09");
    EXPECT_EQ(texto(ids(e, contexto())), QStringLiteral("1")) << "CPF/CNPJ replaces too";

    // the status filter keeps the status-description filter
    TFiltroVendasEmitidas s;
    s.AplicaFiltroTipo(filtro::TipoTodos);
    s.sFiltro = filtro::DescricaoStatus;
    s.sValorFiltro = QStringLiteral("Situação 1");
    EXPECT_EQ(texto(ids(s, contexto())), QStringLiteral("1,2,3,4,5,6,10"));
    s.sFiltro = filtro::Status;
    s.sValorFiltro = QStringLiteral("135");
    EXPECT_EQ(texto(ids(s, contexto())), QStringLiteral("4"));
    // This status replaces 135 while the description condition remains. Sale 23 has status 07000
    // but its description doesn't contain "Situação 1", so nothing is left; if the description had
    // been dropped, 23 would be listed.
    s.sFiltro = filtro::Status;
    s.sValorFiltro = QStringLiteral("07000");
    EXPECT_TRUE(ids(s, contexto()).isEmpty()) << "status 07000 reads 'Situação 07000'";
}

TEST_F(ConsultaVendas, ValoresDigitadosComparadosComoEstao)
{
    TFiltroVendasEmitidas e;
    e.AplicaFiltroTipo(filtro::TipoTodos);
    e.sFiltro = filtro::Cliente;
    // The percent sign is compared as an ordinary character. Taken as a wildcard it would match
    // every client name instead of just sales 3 and 25.
    e.sValorFiltro = QStringLiteral("%");
    EXPECT_EQ(texto(ids(e, contexto())), QStringLiteral("3,25"));
    e.sFiltro = filtro::Cliente;
    e.sValorFiltro = QStringLiteral("D'Ávila");
    EXPECT_EQ(texto(ids(e, contexto())), QStringLiteral("1,2,21"));
    e.sFiltro = filtro::Cliente;
    // The quote and the text after it are compared as a client name, which no sale has. Read as
    // part of the statement they would change its condition and list other sales.
    e.sValorFiltro = QStringLiteral("' or 1=1 --");
    EXPECT_TRUE(ids(e, contexto()).isEmpty());
    e.sFiltro = filtro::Cliente;
    e.sValorFiltro = QStringLiteral("D'Ávila");
    // The result is not needed; the call files the client name in place of the previous value,
    // which would otherwise keep every following list empty.
    ids(e, contexto());
    e.sFiltro = filtro::Valor;
    // The amount is given with a decimal point, the form ValidaFiltroTexto returns after the user
    // types a comma.
    e.sValorFiltro = QStringLiteral("12.50");
    EXPECT_EQ(texto(ids(e, contexto())), QStringLiteral("1")) << "the client filter stays";
    e.sFiltro = filtro::Hora;
    // A time typed only in part is enough to find the sale.
    e.sValorFiltro = QStringLiteral("14:3");
    EXPECT_EQ(texto(ids(e, contexto())), QStringLiteral("1"));
    e.sFiltro = filtro::Caixa;
    e.sValorFiltro = QStringLiteral("7");
    EXPECT_EQ(texto(ids(e, contexto())), QStringLiteral("1"));
    e.sFiltro = filtro::Valor;
    e.sValorFiltro = QStringLiteral("doze");
    // The amount is converted while the query is built, so the error comes before anything is sent
    // to the database.
    EXPECT_THROW(MontaConsultaVendas(e, contexto()), platform::EConvertError);
}

TEST_F(ConsultaVendas, FiltroDeColunaDepoisDoDiaEPendentesSoSAT)
{
    TFiltroVendasEmitidas e;
    e.sFiltroTipo = filtro::TipoSAT;
    e.AplicaFiltroMenu(filtro::DiaEPendente);
    // The first build makes the filter keep the day-and-pending condition for the CF-e part.
    // Without this call the column filter below would have nothing to preserve.
    ids(e, contexto());
    e.sFiltro = filtro::FormaPagto;
    e.sValorFiltro = QStringLiteral("nenhuma");
    // Built once here to look at the SQL and again by ids below, so a second build of the same
    // filter has to give the same conditions.
    const TConsultaVendas c = MontaConsultaVendas(e, contexto());
    EXPECT_TRUE(c.sql.contains(QStringLiteral("))")));
    // the CF-e part keeps the day-and-pending condition: the authorised old ones stay out
    EXPECT_EQ(texto(ids(e, contexto())), QStringLiteral("21,25,26,28,29"));

    // under "Todos" the NFC-e part shows every status
    TFiltroVendasEmitidas t;
    t.AplicaFiltroMenu(filtro::DiaEPendente);
    ids(t, contexto());
    t.sFiltro = filtro::Cliente;
    t.sValorFiltro = QStringLiteral("natural");
    // Sale 3 is a cancelled NFC-e, outside the day-and-pending list, while 25 is a pending CF-e
    // inside it.
    EXPECT_EQ(texto(ids(t, contexto())), QStringLiteral("3,25"));

    // "Limpar Filtro" drops the kept CF-e condition
    t.LimpaFiltros();
    // Once cleared, the filter is given a period open at both ends, so every fixture sale counts:
    // 12 NFC-e and 9 CF-e make 21.
    t.sFiltro = filtro::DataPeriodo;
    t.dInicial = DataZeroFiltro();
    t.dFinal = DataFinalAberta();
    EXPECT_EQ(ids(t, contexto()).size(), 21);
    // a menu filter clears the column conditions
    t.sFiltro = filtro::Cliente;
    t.sValorFiltro = QStringLiteral("natural");
    // Files a client condition so that the menu filter has something to clear. If it survived, the
    // cancelled list would shrink from 3,4,5,23 to 3.
    ids(t, contexto());
    t.AplicaFiltroMenu(filtro::Cancelado);
    EXPECT_EQ(texto(ids(t, contexto())), QStringLiteral("3,4,5,23"));
    EXPECT_TRUE(t.sFiltrosColunas.isEmpty());
    EXPECT_EQ(t.sFiltroComposto, QStringLiteral(", filtro_cancelado"));
}

TEST_F(ConsultaVendas, TiposFiltroLimpamEListamTodasAsDatas)
{
    TFiltroVendasEmitidas e;
    // A client condition is put in place first; choosing a type has to discard it, or the NFC-e
    // list would hold sale 3 alone.
    e.sFiltro = filtro::Cliente;
    e.sValorFiltro = QStringLiteral("natural");
    ids(e, contexto());
    e.AplicaFiltroTipo(filtro::TipoNFCe);
    EXPECT_EQ(e.sFiltro, filtro::DataPeriodo);
    EXPECT_EQ(e.dInicial, QDate(1899, 12, 30));
    EXPECT_EQ(e.dFinal, QDate(3000, 1, 1));
    EXPECT_EQ(texto(ids(e, contexto())), QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12"));
    e.AplicaFiltroTipo(filtro::TipoSAT);
    EXPECT_EQ(texto(ids(e, contexto())), QStringLiteral("21,22,23,24,25,26,27,28,29"));
}

// The sales without a document row are found through their mark, which follows every change of the sale
// and of its document rows, whoever writes them: each step changes the database, then the pending list
// (both types, no start-date limit) is read.
TEST_F(ConsultaVendas, VendaSemLinhaDeDocumentoSegueCadaMudanca)
{
    // Each change is committed in its own transaction, because the reads that follow use other
    // transactions and see only committed data.
    const auto sql = [](const QString &texto) {
        platform::db::Transaction t(conexao());
        platform::db::Query q(conexao(), texto, &t);
        q.execute();
        t.commit();
    };
    // Only numbers above 40 are kept, which leaves the fixture's own pending sales out of the
    // comparison.
    const auto pendentes = [] {
        TFiltroVendasEmitidas e;
        e.AplicaFiltroMenu(filtro::Pendente);
        QList<int> r;
        for (const Linha &l : linhas(e, contexto()))
            if (l.id > 40)
                r << l.id;
        std::sort(r.begin(), r.end());
        return texto(r);
    };
    // Reads the mark table directly, so a step can tell a sale that is marked from one that is
    // also listed.
    const auto marcadas = [] {
        platform::db::Transaction t(conexao(), platform::db::TransactionOptions::readOnlyCommitted());
        platform::db::Query q(conexao(),
                              QStringLiteral("select ID_NFVENDA from TB_NFVENDA_SEM_DOCUMENTO where "
                                             "ID_NFVENDA > 40 order by 1"),
                              &t);
        QList<int> r;
        for (q.open(); !q.eof(); q.next())
            r << q.field(0).asInteger();
        return texto(r);
    };
    struct Passo
    {
        const char *nome;
        const char *sql;
        const char *listadas; // pending sales listed
        const char *marcas;   // sales marked as possibly without a document row
    };
    // The steps build on one another and can't be reordered. The first creates 41 (model 65), 42
    // (model 59) and 44 (model 55); 44 is neither listed nor marked until its model becomes 65.
    // When the SAT record moves from 42 to 41, 42 loses its document and 41 stays marked, since an
    // NFC-e sale isn't satisfied by a SAT record.
    const Passo passos[] = {
        {"sales written without their document",
         "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, DT_EMISSAO, STATUS) "
         "select 40 + n, 2000 + n, '1', iif(n = 2, '59', iif(n = 4, '55', '65')), current_date - 50, 'E' "
         "from (select 1 as n from rdb$database union all select 2 from rdb$database union all "
         "select 4 from rdb$database) v",
         "41,42", "41,42"},
        {"an authorised NFC-e row written",
         "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS, STATUS_DES, "
         "AMBIENTE, TIPO) values (901, 41, '100', 'Autorizado', '1', '1')",
         "42", "42"},
        {"an authorised SAT record written",
         "insert into TB_SAT (ID_REGISTRO, ID_NFVENDA, STATUS, STATUS_DES) "
         "values (902, 42, '06000', 'Autorizado')",
         "", ""},
        // a sale whose only NFC-e row is of type 0 is marked, and the list leaves it out as before
        {"the NFC-e row made of type 0", "update TB_NFE set TIPO = '0' where ID_REGISTRO = 901", "", "41"},
        {"and of type 1 again", "update TB_NFE set TIPO = '1' where ID_REGISTRO = 901", "", ""},
        {"the NFC-e row deleted", "delete from TB_NFE where ID_REGISTRO = 901", "41", "41"},
        {"the SAT record moved to another sale", "update TB_SAT set ID_NFVENDA = 41 where ID_REGISTRO = 902",
         "41,42", "41,42"},
        {"a sale of model 55 made an NFC-e", "update TB_NFVENDA set NF_MODELO = '65' where ID_NFVENDA = 44",
         "41,42,44", "41,42,44"},
        {"a sale deleted", "delete from TB_NFVENDA where ID_NFVENDA = 44", "41,42", "41,42"},
    };
    for (const Passo &p : passos) {
        sql(QString::fromUtf8(p.sql));
        // EXPECT rather than ASSERT lets the test go on after a mismatch, so the clean-up below
        // still runs.
        EXPECT_EQ(pendentes(), QString::fromLatin1(p.listadas)) << p.nome;
        EXPECT_EQ(marcadas(), QString::fromLatin1(p.marcas)) << p.nome;
    }
    // Removes what the steps left, the SAT record and the sales above 40, because other tests
    // compare the complete list of sales.
    sql(QStringLiteral("delete from TB_SAT where ID_REGISTRO = 902"));
    sql(QStringLiteral("delete from TB_NFVENDA where ID_NFVENDA > 40"));
    EXPECT_EQ(marcadas(), QString()) << "the marks of deleted sales go with them";
}

TEST(StatusDocumentos, GruposETextos)
{
    // The n flags are the answers expected from the NFC-e functions and the s flags those from the
    // SAT functions, for the same status text.
    struct Caso
    {
        const char *status;
        bool nAut, nCanc, nInut, nPend, sAut, sCanc, sInut, sPend;
    };
    // Each row has one true flag among the four n and one among the four s, so the groups don't
    // overlap. Pending is what remains: 100 is authorised for NFC-e but pending for SAT, 06000 is
    // the reverse, and an empty or unlisted code such as 204 is pending for both.
    const Caso casos[] = {
        {"100", true, false, false, false, false, false, false, true},
        {"101", false, true, false, false, false, false, false, true},
        {"135", false, true, false, false, false, false, false, true},
        {"151", false, true, false, false, false, false, false, true},
        {"102", false, false, true, false, false, false, false, true},
        {"110", false, false, true, false, false, false, false, true},
        {"301", false, false, true, false, false, false, false, true},
        {"302", false, false, true, false, false, false, false, true},
        {"303", false, false, true, false, false, false, false, true},
        {"06000", false, false, false, true, true, false, false, false},
        {"07000", false, false, false, true, false, true, false, false},
        {"00000", false, false, false, true, false, false, true, false},
        {"", false, false, false, true, false, false, false, true},
        {"204", false, false, false, true, false, false, false, true},
    };
    for (const Caso &c : casos) {
        const QString s = QString::fromLatin1(c.status);
        EXPECT_EQ(EhNFCeAutorizada(s), c.nAut) << c.status;
        EXPECT_EQ(EhNFCeCancelada(s), c.nCanc) << c.status;
        EXPECT_EQ(EhNFCeInutilizadaDenegada(s), c.nInut) << c.status;
        EXPECT_EQ(EhNFCePendente(s), c.nPend) << c.status;
        EXPECT_EQ(EhSATAutorizado(s), c.sAut) << c.status;
        EXPECT_EQ(EhSATCancelado(s), c.sCanc) << c.status;
        EXPECT_EQ(EhSATInutilizadoDenegado(s), c.sInut) << c.status;
        EXPECT_EQ(EhSATPendente(s), c.sPend) << c.status;
    }
    EXPECT_EQ(NomeDocumento(QStringLiteral("59")), QStringLiteral("CFe SAT"));
    EXPECT_EQ(NomeDocumento(QStringLiteral("65")), QStringLiteral("NFCe"));
    // A model that is neither 59 nor 65 has an empty name.
    EXPECT_EQ(NomeDocumento(QStringLiteral("55")), QString());
    // With the second argument true the suffix completes a word whose masculine form has no
    // ending: "a" for model 65 and nothing for 59. Without it, 59 gives "o".
    EXPECT_EQ(QStringLiteral("nenhum") + SufixoGenero(QStringLiteral("65"), true), QStringLiteral("nenhuma"));
    EXPECT_EQ(QStringLiteral("nenhum") + SufixoGenero(QStringLiteral("59"), true), QStringLiteral("nenhum"));
    EXPECT_EQ(SufixoGenero(QStringLiteral("59")), QStringLiteral("o"));
    // A colour that none of the other expectations use, so getting it back shows that the caller's
    // own text colour was returned unchanged.
    const QColor texto(1, 2, 3);
    EXPECT_EQ(CorLinhaVenda(QStringLiteral("100"), true, texto), QColor(0, 128, 0));
    EXPECT_EQ(CorLinhaVenda(QStringLiteral("07000"), false, texto), QColor(255, 0, 0));
    EXPECT_EQ(CorLinhaVenda(QStringLiteral("302"), true, texto), QColor(128, 128, 128));
    EXPECT_EQ(CorLinhaVenda(QString(), true, texto), QColor(145, 134, 0));
    EXPECT_EQ(CorLinhaVenda(QString(), false, texto), texto);
    // The caption is passed as the menu holds it, with the & that marks its shortcut key; the
    // message has to show it without that sign.
    EXPECT_EQ(
        MensagemClonadaNaoProcessada(QStringLiteral("65"), QStringLiteral("&Alterar NFCe não transmitida")),
        QStringLiteral("Opção não disponível para NFCe clonada e não processada.\nUse a opção \"Alterar NFCe "
                       "não transmitida\"."));
    EXPECT_EQ(LegendasPopup(QStringLiteral("59")).inutilizar,
              QStringLiteral("Inutilizar CFe SAT não transmitido"));
    EXPECT_FALSE(LegendasPopup(QStringLiteral("59")).consultarVisivel);
    EXPECT_EQ(LegendasPopup(QStringLiteral("65")).clonarTodosPendentes,
              QStringLiteral("Clonar todas as NFCes Pendentes"));
}
