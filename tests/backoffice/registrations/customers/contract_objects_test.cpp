/*
 * Tests the contract-object registration routines against the fixture's database, from reading the
 * labels to validating a link. An object is saved first, and the key returned is what links it to
 * a customer; the links are then listed once from the database and filtered in memory by date and
 * text. Other tests follow a link into inactivation or deletion, check how typed text finds a
 * customer, and walk through the validation messages in order. Rows that the tests need beyond the
 * fixture's own are inserted with plain SQL at the point of use.
 */
#include "customer_extras_fixture.h"

#include "backoffice/registrations/customers/contract_objects.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

class ObjectsTest : public CustomerExtrasTest
{
protected:
    // Saves a link between the object and customer 1 and returns what GravaObjetoContrato gives
    // back, which the tests use as the link's key. An empty inicio means no contract: emContrato
    // becomes false, and parsing the empty text yields an invalid QDate, not a default day.
    int vinculo(int objeto, const QString &inicio, const QString &fim)
    {
        TObjetoContrato v;
        v.idObjeto = objeto;
        v.idCliente = 1;
        v.emContrato = !inicio.isEmpty();
        v.dtInicio = QDate::fromString(inicio, Qt::ISODate);
        v.dtFim = QDate::fromString(fim, Qt::ISODate);
        v.ident[0] = QStringLiteral("ABC-1234");
        return GravaObjetoContrato(conexao(), v);
    }
};

TEST_F(ObjectsTest, OsParametrosDoProgramaDeOSDaoOsNomesEEscondemIdentificadoresVazios)
{
    exec("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values (1, "
         "'DAVOS-IDENT1', "
         "'Placa', 0)");
    exec("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values (2, "
         "'DAVOS-IDENT2', "
         "'Chassi', 0)");
    exec("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values (3, "
         "'DAVOS-DESCRICAO_MOD_OBJETO_PLU', 'Veículos', 0)");
    // No row was inserted for a third identifier or for the singular name. The identifier must
    // therefore come back empty, while the singular falls back to "Objeto".
    const TParametrosObjetos p = LeParametrosObjetos(conexao());
    EXPECT_EQ(p.identificadores[0], QStringLiteral("Placa"));
    EXPECT_EQ(p.identificadores[1], QStringLiteral("Chassi"));
    EXPECT_TRUE(p.identificadores[2].isEmpty());
    EXPECT_EQ(p.plural, QStringLiteral("Veículos"));
    EXPECT_EQ(p.singular, QStringLiteral("Objeto"));
}

TEST_F(ObjectsTest, UmObjetoVinculadoNaoMudaDeDescricaoEUmContratoVencidoSoApareceMarcado)
{
    exec("insert into TB_OS_TIPO_OBJETO (ID_TIPO, DESCRICAO) values (0, 'CARRO')");
    const auto tipos = PesquisaTiposObjeto(conexao(), QStringLiteral("car"));
    // Lower-case "car" has to find CARRO, so the search takes part of the word and ignores case.
    // The assertion also guards the tipos[0] access below.
    ASSERT_EQ(tipos.size(), 1u);
    TObjeto o;
    o.descricao = QStringLiteral("Fiat Uno");
    o.idTipo = tipos[0].id;
    // The returned key goes back into the object because the links and the checks below refer to
    // it by that key.
    o.idObjeto = GravaObjeto(conexao(), o);
    ASSERT_GT(o.idObjeto, 0);
    EXPECT_FALSE(ObjetoTemVinculo(conexao(), o.idObjeto));
    // Dates are relative to today, so the expected result holds on whichever day the test runs. A
    // contract that ended yesterday is expired, while one ending today is still in force: the last
    // day counts.
    const QDate hoje = QDate::currentDate();
    const int vencido =
        vinculo(o.idObjeto, hoje.addDays(-40).toString(Qt::ISODate), hoje.addDays(-1).toString(Qt::ISODate));
    const int vigente =
        vinculo(o.idObjeto, hoje.addDays(-40).toString(Qt::ISODate), hoje.toString(Qt::ISODate));
    const int semDatas = vinculo(o.idObjeto, QString(), QString());
    EXPECT_TRUE(ObjetoTemVinculo(conexao(), o.idObjeto));
    EXPECT_GT(vencido, 0);
    EXPECT_NE(vencido, vigente);

    // The listing itself does not drop the expired link; hiding it is left to
    // FiltraObjetosCliente, which works on this same list in each check below.
    const auto lista = ListaObjetosCliente(conexao(), 1);
    ASSERT_EQ(lista.size(), 3u);
    // Sorting the keys makes the comparison independent of list order. The expected vectors are
    // written in creation order, so they rely on later links getting higher keys.
    auto chaves = [](const std::vector<TObjetoContrato> &l) {
        std::vector<int> r;
        for (const auto &v : l)
            r.push_back(v.idObjetoContrato);
        std::sort(r.begin(), r.end());
        return r;
    };
    // With the flag false the expired link is left out; a link without dates never expires and
    // stays.
    EXPECT_EQ(chaves(FiltraObjetosCliente(lista, false, QString(), hoje)),
              (std::vector<int>{vigente, semDatas}));
    EXPECT_EQ(chaves(FiltraObjetosCliente(lista, true, QString(), hoje)),
              (std::vector<int>{vencido, vigente, semDatas}));
    EXPECT_TRUE(FiltraObjetosCliente(lista, false, QStringLiteral("gol"), hoje).empty());
    // UNO matches "Fiat Uno" whatever the case. The count is 2 and not 3 because the flag still
    // hides the expired link.
    EXPECT_EQ(FiltraObjetosCliente(lista, false, QStringLiteral("UNO"), hoje).size(), 2u);
    auto carregado = CarregaObjetoContrato(conexao(), semDatas);
    ASSERT_TRUE(carregado);
    // The helper sets just the customer's key, so the name must be filled in by the load.
    EXPECT_EQ(carregado->nome, QStringLiteral("MARIA"));
    EXPECT_EQ(carregado->ident[0], QStringLiteral("ABC-1234"));
    EXPECT_FALSE(carregado->emContrato);
}

TEST_F(ObjectsTest, UmVinculoUsadoPorUmaOSPodeSerInativadoMasNaoExcluido)
{
    TObjeto o;
    o.descricao = QStringLiteral("Geladeira");
    o.idObjeto = GravaObjeto(conexao(), o);
    const int usado = vinculo(o.idObjeto, QString(), QString());
    const int livre = vinculo(o.idObjeto, QString(), QString());
    // This service order row is what makes the first link count as used; the second link gets
    // none.
    exec(QStringLiteral("insert into TB_OS (ID_OS, ID_OBJETO_CONTRATO) values (7, %1)").arg(usado));
    EXPECT_TRUE(ObjetoContratoUsadoEmOS(conexao(), usado));
    EXPECT_FALSE(ObjetoContratoUsadoEmOS(conexao(), livre));
    InativaObjetoContrato(conexao(), usado);
    ExcluiObjetoContrato(conexao(), livre);
    // The list leaves out the inactive link as well as the deleted one, which is why the status is
    // read straight from the table next: the inactive row must still exist, marked I.
    EXPECT_TRUE(ListaObjetosCliente(conexao(), 1).empty());
    EXPECT_EQ(le(QStringLiteral("select STATUS from TB_OS_OBJETO_CONTRATO where ID_OBJETO_CONTRATO = %1")
                     .arg(usado)),
              QStringLiteral("I"));
}

TEST_F(ObjectsTest, OClienteSeProcuraPeloCodigoPeloCPFOuPeloNomeSemQueOTextoVireSQL)
{
    // Returns the names found, so each check compares both which customers match and how many.
    auto nomes = [&](const QString &texto, int modo) {
        QStringList r;
        for (const TItemPesquisa &i : PesquisaClientesObjeto(conexao(), texto, modo))
            r << i.nome;
        return r;
    };
    // Mode 1 accepts a code, a CPF typed without punctuation or the beginning of a name. Mode 0
    // finds nothing for the same "mar", and mode 2 also matches inside the name, as "ari" shows.
    EXPECT_EQ(nomes(QStringLiteral("12"), 1), QStringList{"JOSÉ"});
    EXPECT_EQ(nomes(QStringLiteral("52998224725"), 1), QStringList{"MARIA"});
    EXPECT_EQ(nomes(QStringLiteral("mar"), 1), QStringList{"MARIA"});
    EXPECT_TRUE(nomes(QStringLiteral("mar"), 0).isEmpty());
    EXPECT_EQ(nomes(QStringLiteral("ari"), 2), QStringList{"MARIA"});
    // The quotes must be searched for as ordinary text. Read as SQL, the condition would be true
    // for each row and return customers instead of none.
    EXPECT_TRUE(nomes(QStringLiteral("x' or '1'='1"), 2).isEmpty());
    EXPECT_EQ(nomes(QString(), 1).size(), 2);
    const auto linha = PesquisaClientesObjeto(conexao(), QStringLiteral("52998224725"), 1).front();
    // A row is chosen by its complete document or its code; the first letters of the name are not
    // enough, although the search above accepts them.
    EXPECT_TRUE(TextoEscolheLinha(QStringLiteral("52998224725"), linha, true));
    EXPECT_TRUE(TextoEscolheLinha(QStringLiteral("1"), linha, true));
    EXPECT_FALSE(TextoEscolheLinha(QStringLiteral("MAR"), linha, true));

    exec("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) values (9, "
         "'TIPO_PESQUISA', "
         "'CONTENDO', 0)");
    // The stored word CONTENDO selects mode 2, the one that matched inside the name above.
    EXPECT_EQ(ModoPesquisaClientes(conexao(), 2, 1), 2);
}

TEST_F(ObjectsTest, OVinculoExigeClienteObjetoEPeriodoCoerente)
{
    // One record is filled in step by step, so each expectation meets the next rule in the order
    // the validation applies them.
    TObjetoContrato v;
    EXPECT_EQ(ValidaObjetoContrato(v, QString(), QString()).mensagem, QStringLiteral("Indique o Cliente."));
    v.idCliente = 1;
    EXPECT_EQ(ValidaObjetoContrato(v, QStringLiteral("MARIA"), QStringLiteral("Uno")).mensagem,
              QStringLiteral("Indique o Objeto."));
    // Having an object key is not enough: the typed text must still equal the chosen description.
    // "Gol" against "Uno" is refused as if no object had been picked.
    v.idObjeto = 3;
    v.descricao = QStringLiteral("Uno");
    EXPECT_EQ(ValidaObjetoContrato(v, QStringLiteral("MARIA"), QStringLiteral("Gol")).mensagem,
              QStringLiteral("Indique o Objeto."));
    // A result that converts to false means no failure. The missing dates do not matter yet
    // because emContrato is still false.
    EXPECT_FALSE(ValidaObjetoContrato(v, QStringLiteral("MARIA"), QStringLiteral("Uno")));
    v.emContrato = true;
    EXPECT_EQ(ValidaObjetoContrato(v, QStringLiteral("MARIA"), QStringLiteral("Uno")).mensagem,
              QStringLiteral("Informe a data de Início do Contrato."));
    v.dtInicio = QDate(2024, 1, 10);
    EXPECT_EQ(ValidaObjetoContrato(v, QStringLiteral("MARIA"), QStringLiteral("Uno")).mensagem,
              QStringLiteral("Informe a data do Fim do Contrato."));
    // A contract starting and ending on 10 January is refused, and one ending on the 11th passes,
    // so the shortest accepted period ends the day after it starts.
    v.dtFim = v.dtInicio;
    EXPECT_EQ(ValidaObjetoContrato(v, QStringLiteral("MARIA"), QStringLiteral("Uno")).mensagem,
              QStringLiteral("Data do Fim do Contrato anterior ou igual a data de Início."));
    v.dtFim = v.dtInicio.addDays(1);
    EXPECT_FALSE(ValidaObjetoContrato(v, QStringLiteral("MARIA"), QStringLiteral("Uno")));
}

} // namespace
} // namespace tavil::test
