/*
 * Takes supplier records through checking, saving, reloading and copying against a test database,
 * without opening a window. A test starts from the fixture's fornecedor() or from NovoFornecedor,
 * changes the record in memory and hands it to grava(), which validates before it writes; the
 * result is read back with SQL or with CarregaFornecedor. Later tests turn a customer into a
 * supplier and a supplier into a customer. Questions and notices pass through the shared interacao
 * object, so answers are queued before the call that asks and the recorded texts are read after
 * it.
 */
#include "backoffice/registrations/suppliers/supplier_copies.h"
#include "suppliers_fixture.h"

namespace tavil::test {
namespace {

using backoffice::CarregaFornecedor;
using backoffice::EstadoLinhaFornecedor;
using backoffice::GravaFornecedor;
using backoffice::TCadastroFornecedor;
using backoffice::TEnderecoFornecedor;
using backoffice::TVeiculoFornecedor;
using backoffice::ValidaCadastroFornecedor;

// Adds nothing to SuppliersTest; the separate name gives these tests a suite of their own, so they
// can be filtered apart from the form tests built on the same fixture.
class SupplierSaveTest : public SuppliersTest
{
};

// Follows one carrier through two saves: the first inserts it with two vehicles and two addresses,
// the second writes edits made to the reloaded copy. The second half uses row keys that exist only
// after the first save and reload, so the two halves cannot be swapped.
TEST_F(SupplierSaveTest, TransportadoraComDoisVeiculosEEnderecosVoltaIgual)
{
    auto f = backoffice::NovoFornecedor(conexao(), backoffice::kRamoTransportadora);
    EXPECT_EQ(f.inteiro("ID_PAIS"), 1058);
    EXPECT_EQ(f.texto("STATUS"), "A");
    EXPECT_EQ(f.texto("EMPCADASTRO"), "99.888.777/0001-66");
    // The name has outer spaces here and so does the state registration two lines down; both are
    // read back trimmed, as "TRANSPORTES BETA" and "isento".
    f.define("NOME", "  TRANSPORTES BETA  ");
    f.define("CNPJ", kCnpj);
    f.define("INSC_ESTAD", " isento ");
    f.define("ID_CIDADE", 3550308);
    f.define("LIMITE", "1500.5");
    f.define("OBSERVACAO", "entrega de manhã");
    f.uf = "SP";
    f.adicional.insert("ADICIONAL1", "extra");
    // The values are key, plate, state, ANTT, description and row state. Key 0 stands for a row
    // not stored yet, which is why the count after the save asks for ID > 0: it shows that both
    // rows received a key.
    f.veiculos.push_back({0, "abc-1d23", "sp", "123", "Caminhão", EstadoLinhaFornecedor::Inserida});
    f.veiculos.push_back({0, "XYZ9876", "RJ", "", "", EstadoLinhaFornecedor::Inserida});
    QString msg;
    // ConfirmaVeiculo rewrites the row in place: "abc-1d23" loses its hyphen and goes to upper
    // case, and "sp" becomes "SP". The second vehicle is not confirmed here, as its values already
    // have that form.
    ASSERT_TRUE(backoffice::ConfirmaVeiculo(f.veiculos[0], EstadoLinhaFornecedor::Inserida, &msg));
    EXPECT_EQ(f.veiculos[0].placa, "ABC1D23");
    EXPECT_EQ(f.veiculos[0].uf, "SP");
    // The second value is the address type: 1 is billing, kept apart in cobranca, and 2 is
    // delivery, kept in enderecos. Both are stored in TB_FOR_END_CMPL, so the table holds 2 rows
    // after the save.
    f.cobranca =
        TEnderecoFornecedor{0, 1, "13015-100", "Rua", "Barão de Jaguara", "10", "Centro", "", 3509502};
    f.enderecos.push_back({0, 2, "20040-002", "Rua", "da Assembleia", "50", "Centro", "sala 2", 3304557});

    const int id = grava(f);
    ASSERT_GT(id, 0);
    // Saving writes the new key back into the record. A later save of the same object therefore
    // updates that supplier instead of inserting another one.
    EXPECT_EQ(f.id, id);
    EXPECT_EQ(le(QString("select NOME from TB_FORNECEDOR where ID_FORNEC = %1").arg(id)), "TRANSPORTES BETA");
    EXPECT_EQ(le(QString("select ID_RAMO from TB_FORNECEDOR where ID_FORNEC = %1").arg(id)), "34");
    EXPECT_EQ(le(QString("select EMPCADASTRO from TB_FORNECEDOR where ID_FORNEC = %1").arg(id)),
              "99.888.777/0001-66");
    EXPECT_EQ(
        conta(QString("select count(*) from TB_VEICULO_CLIENTE_FORNECEDOR where ID_FORNEC = %1 and ID > 0")
                  .arg(id)),
        2);
    EXPECT_EQ(conta(QString("select count(*) from TB_FOR_END_CMPL where ID_FORNECEDOR = %1").arg(id)), 2);

    auto lido = CarregaFornecedor(conexao(), id);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->uf, "SP");
    EXPECT_EQ(lido->texto("INSC_ESTAD"), "isento");
    EXPECT_EQ(lido->moeda("LIMITE")->toPlainString(), platform::Currency::fromDouble(1500.5).toPlainString());
    EXPECT_EQ(lido->adicional.value("ADICIONAL1").toString(), "extra");
    ASSERT_EQ(lido->veiculos.size(), 2u);
    EXPECT_EQ(lido->veiculos[0].placa, "ABC1D23");
    EXPECT_EQ(lido->cobranca.cep, "13015-100");
    ASSERT_EQ(lido->entregas().size(), 1u);
    // The address was given its city as the number 3304557; the name is filled in by the load.
    EXPECT_EQ(lido->entregas()[0].cidade, "Rio de Janeiro");

    // A stored vehicle deleted and a new one added then removed leave one row; the kept row keeps its key.
    const int chaveMantida = lido->veiculos[1].id;
    // A stored vehicle that is deleted keeps its place in the vector: the row added next lands at
    // index 2 and the kept one is still at index 1. VeiculosVisiveis leaves deleted rows out, so
    // code that shows vehicles must not use the vector's positions as visible row numbers.
    backoffice::ExcluiVeiculo(*lido, 0);
    lido->veiculos.push_back({0, "NEW0001", "", "", "", EstadoLinhaFornecedor::Inserida});
    backoffice::ExcluiVeiculo(*lido, 2);
    EXPECT_EQ(backoffice::VeiculosVisiveis(*lido).size(), 1u);
    lido->veiculos[1].identificacao = "Carreta";
    // The row is confirmed with the state it already has. For a loaded row this marks it as
    // changed, as the next test shows, and the save then updates the description under the same
    // key.
    ASSERT_TRUE(backoffice::ConfirmaVeiculo(lido->veiculos[1], lido->veiculos[1].estado, &msg));
    // A row added but left without plate is not written.
    lido->veiculos.push_back({0, "", "SP", "77", "", EstadoLinhaFornecedor::Inserida});
    // Emptying the billing CEP leaves the supplier without billing address.
    lido->cobranca.cep.clear();
    // Calls the save directly, so the checks that grava() runs first are skipped. One vehicle and
    // the delivery address are expected to remain.
    ASSERT_TRUE(GravaFornecedor(*lido, gravacao()).gravou);
    EXPECT_EQ(
        conta(QString("select count(*) from TB_VEICULO_CLIENTE_FORNECEDOR where ID_FORNEC = %1").arg(id)), 1);
    EXPECT_EQ(
        le(QString("select ID from TB_VEICULO_CLIENTE_FORNECEDOR where ID_FORNEC = %1").arg(id)).toInt(),
        chaveMantida);
    EXPECT_EQ(
        le(QString("select IDENTIFICACAO from TB_VEICULO_CLIENTE_FORNECEDOR where ID_FORNEC = %1").arg(id)),
        "Carreta");
    EXPECT_EQ(
        conta(QString("select count(*) from TB_FOR_END_CMPL where ID_FORNECEDOR = %1 and ID_TIPOEND = 1")
                  .arg(id)),
        0);
    EXPECT_EQ(conta(QString("select count(*) from TB_FOR_END_CMPL where ID_FORNECEDOR = %1").arg(id)), 1);
}

// ConfirmaVeiculo refuses an unknown state by returning false and filling msg, but accepts an
// empty one. Confirming a row with Inalterada turns it into Alterada even when no value differs.
TEST_F(SupplierSaveTest, VeiculoComUFInvalidaFicaEmEdicao)
{
    TVeiculoFornecedor v{0, "ABC1234", "XX", "", "", EstadoLinhaFornecedor::Inserida};
    QString msg;
    EXPECT_FALSE(backoffice::ConfirmaVeiculo(v, EstadoLinhaFornecedor::Inserida, &msg));
    EXPECT_EQ(msg, "UF inválido.");
    TVeiculoFornecedor carregado{7, "ABC1234", "", "", "", EstadoLinhaFornecedor::Inalterada};
    EXPECT_TRUE(backoffice::ConfirmaVeiculo(carregado, EstadoLinhaFornecedor::Inalterada, &msg));
    EXPECT_EQ(carregado.estado, EstadoLinhaFornecedor::Alterada);
}

// ChecaUFDoCEP takes the state by reference and corrects it. The first call returns a warning and
// turns RJ into SP, so the same call repeated has nothing left to report. "EX" is exempt from the
// comparison and gives no warning for a São Paulo CEP.
TEST_F(SupplierSaveTest, CEPDeSaoPauloComUFRioAvisaESelecionaSP)
{
    QString uf = "RJ";
    const auto aviso = backoffice::ChecaUFDoCEP(uf, "01310-100");
    ASSERT_TRUE(aviso);
    EXPECT_EQ(*aviso, "Estado errado para o CEP: 01310-100");
    EXPECT_EQ(uf, "SP");
    EXPECT_FALSE(backoffice::ChecaUFDoCEP(uf, "01310-100"));
    QString exterior = "EX";
    EXPECT_FALSE(backoffice::ChecaUFDoCEP(exterior, "01310-100"));
}

// Each case spoils one aspect of a record that would otherwise pass, then compares the message and
// the name of the control that should get the focus. A new check in the validation may need the
// base record in the fixture extended, or these cases would stop at the wrong check.
TEST_F(SupplierSaveTest, ChecagensNaOrdemComMensagemEFoco)
{
    struct Caso
    {
        const char *nome;
        // Receives the whole record by reference, because a case may change several values and uf
        // is a plain member that define() does not reach.
        std::function<void(TCadastroFornecedor &)> altera;
        QString mensagem;
        QString foco;
    };
    // The base record has state SP and CEP 01310-100, so setting the state to RJ is enough to
    // clash. For the number 11.222.333/0001 the check digits are 81, which makes 82 wrong. The
    // state registration case expects an empty message because its text goes out as a notice
    // through interacao, and the first purchase is dated five days ahead of the current day so
    // that the case does not expire.
    const Caso casos[] = {
        {"sem nome", [](auto &f) { f.define("NOME", "   "); }, "Campo Razão Social deve ser preenchido.",
         "KvDBEditNome"},
        {"pais estrangeiro", [](auto &f) { f.define("ID_PAIS", 1600); },
         "Selecione a UF \"EX\" ou selecione o país Brasil.", "ComboBoxUF"},
        {"uf vazia e pais estrangeiro",
         [](auto &f) {
             f.uf.clear();
             f.define("ID_PAIS", 1600);
         },
         "Selecione a UF \"EX\" ou selecione o país Brasil.", "ComboBoxUF"},
        {"EX com Brasil", [](auto &f) { f.uf = "EX"; }, "Selecione uma UF ou selecione outro país.",
         "ComboBoxUF"},
        {"CEP de outro estado", [](auto &f) { f.uf = "RJ"; }, "Estado incompatível para o CEP: 01310-100.",
         "KvDBEditCEP"},
        {"documento", [](auto &f) { f.define("CNPJ", "11.222.333/0001-82"); }, "CNPJ/CPF incorreto.",
         "KvDBEditCNPJ"},
        {"IE com dígito errado", [](auto &f) { f.define("INSC_ESTAD", "110.042.490.115"); }, "",
         "KvDBEditIE"},
        {"primeira compra futura", [](auto &f) { f.define("DT_PRICOMP", QDate::currentDate().addDays(5)); },
         "A data da primeira compra não pode ser maior que a atual.", "KvDBEditPrimeiraCompra"},
        {"ID estrangeiro curto", [](auto &f) { f.adicional.insert("ID_ESTRANG", "1234"); },
         "ID Estrangeiro deve ter pelo menos 5 dígitos.", "KvDBEditIdEstrangeiro"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new record for each case keeps one case's change from leaking into the next.
        auto f = fornecedor();
        c.altera(f);
        // An empty result means the record passed; a value means the save must stop. Nothing is
        // written in this loop.
        const auto falha = ValidaCadastroFornecedor(f, contexto());
        ASSERT_TRUE(falha);
        EXPECT_EQ(falha->mensagem, c.mensagem);
        EXPECT_EQ(falha->foco, c.foco);
    }
    // A CPF supplier passes with any IE, "isento" passes for a CNPJ; an empty state with Brazil passes.
    auto pessoa = fornecedor();
    pessoa.define("CNPJ", kCpf);
    pessoa.define("INSC_ESTAD", "qualquer");
    pessoa.uf.clear();
    pessoa.define("END_CEP", "");
    EXPECT_FALSE(ValidaCadastroFornecedor(pessoa, contexto()));
    auto isento = fornecedor();
    // The word is accepted in mixed case, so the comparison must not depend on the letters' case.
    isento.define("INSC_ESTAD", "IsEnTo");
    isento.define("EMAIL_CONT", "sem arroba");
    EXPECT_FALSE(ValidaCadastroFornecedor(isento, contexto()));
    // The IE case told its own message; the e-mail notice does not stop the save.
    EXPECT_EQ(interacao.avisos,
              QStringList({"Inscrição Estadual inválida para a UF.", "O e-mail \"sem arroba\" é inválido."}));
}

// The same rename is tried twice, first answered No and then Yes. The record must have been saved
// beforehand, since the check compares the typed name with the stored one.
TEST_F(SupplierSaveTest, RenomearFornecedorComComprasPerguntaEGravaAuditoria)
{
    auto f = fornecedor("ALFA");
    const int id = grava(f);
    ASSERT_GT(id, 0);
    // This purchase is what makes the rename ask. Without such a row the change goes through with
    // no question, as the GAMA test shows.
    exec(QString("insert into TB_NFCOMPRA (ID_NFCOMPRA, ID_FORNEC) values (1, %1)").arg(id));

    // No: the old name comes back and nothing is written.
    f.define("NOME", "ALFA NOVA");
    interacao.respostas = {false};
    auto falha = ValidaCadastroFornecedor(f, contexto());
    ASSERT_TRUE(falha);
    // The failure has no message: the user has just answered the question, so the save stops with
    // nothing more to tell.
    EXPECT_TRUE(falha->mensagem.isEmpty());
    EXPECT_EQ(f.texto("NOME"), "ALFA");
    ASSERT_EQ(interacao.perguntas.size(), 1);
    EXPECT_EQ(interacao.perguntas[0], "Nome anterior: ALFA\rAlterado para: ALFA NOVA\r\rOs lançamentos serão "
                                      "atribuídos a este novo nome.\rConfirma a alteração ?");
    EXPECT_EQ(conta("select count(*) from TB_FUNC_AUDITORIA_SIS"), 0);

    // Yes: renamed, with its audit row in the same save.
    f.define("NOME", "ALFA NOVA");
    interacao.respostas = {true};
    // The refusal put the old name back, so the new one was defined again before this call.
    // Getting the same key back shows an update and not a second supplier.
    ASSERT_EQ(grava(f), id);
    EXPECT_EQ(le(QString("select NOME from TB_FORNECEDOR where ID_FORNEC = %1").arg(id)), "ALFA NOVA");
    EXPECT_EQ(le("select DESCRICAO from TB_FUNC_AUDITORIA_SIS"), "Nome fornecedor ALFA -> ALFA NOVA");
    EXPECT_EQ(le("select ID_AUDTIPO from TB_FUNC_AUDITORIA_SIS"), "11");
}

// The question depends on existing purchases, the audit row does not: a rename with no entries
// behind it is still recorded.
TEST_F(SupplierSaveTest, RenomearSemLancamentosNaoPerguntaMasAudita)
{
    auto f = fornecedor("GAMA");
    ASSERT_GT(grava(f), 0);
    f.define("NOME", "GAMA II");
    ASSERT_GT(grava(f), 0);
    EXPECT_TRUE(interacao.perguntas.isEmpty());
    EXPECT_EQ(le("select DESCRICAO from TB_FUNC_AUDITORIA_SIS"), "Nome fornecedor GAMA -> GAMA II");
}

// Makes the database refuse the second address in the middle of a save and checks that the
// supplier row and the old address are both left as they were, so the whole save has to be one
// transaction.
TEST_F(SupplierSaveTest, FalhaAoReescreverEnderecosMantemOsAntigos)
{
    auto f = fornecedor();
    f.enderecos.push_back({0, 2, "01001-000", "Praça", "da Sé", "1", "Sé", "", 3550308});
    const int id = grava(f);
    ASSERT_GT(id, 0);
    // The key is kept as well as the count: an address deleted and inserted again would also count
    // as one row, but under another key.
    const QString chave =
        le(QString("select ID_FOR_END_CMPL from TB_FOR_END_CMPL where ID_FORNECEDOR = %1").arg(id));
    // Raises an exception for an address whose complement is 'FALHA'. The first address has an
    // empty complement and passes; the one added below is the one that fails.
    exec("create trigger TESTE_FALHA_ENDERECO_FORNEC for TB_FOR_END_CMPL before insert as begin "
         "if (new.END_COMPLE = 'FALHA') then exception EX_RANGE_EXISTS; end");
    f.enderecos.push_back({0, 2, "20040-002", "Rua", "da Assembleia", "50", "Centro", "FALHA", 3304557});
    f.define("NOME", "NOME QUE NAO FICA");
    // grava() would report the failure as a test error, so the save is called directly and its
    // result inspected.
    const auto r = GravaFornecedor(f, gravacao());
    EXPECT_FALSE(r.gravou);
    EXPECT_EQ(r.mensagens, QStringList{"Não foi possível gravar os dados."});
    EXPECT_EQ(le(QString("select ID_FOR_END_CMPL from TB_FOR_END_CMPL where ID_FORNECEDOR = %1").arg(id)),
              chave);
    EXPECT_EQ(conta(QString("select count(*) from TB_FOR_END_CMPL where ID_FORNECEDOR = %1").arg(id)), 1);
    EXPECT_EQ(le(QString("select NOME from TB_FORNECEDOR where ID_FORNEC = %1").arg(id)),
              "DISTRIBUIDORA ALFA LTDA");
    // The record keeps what was typed.
    EXPECT_EQ(f.enderecos.size(), 2u);
    // The failed save must not leave a key in the record: the address is still one that was not
    // stored.
    EXPECT_EQ(f.enderecos[1].idEndCmpl, 0);
    EXPECT_EQ(f.texto("NOME"), "NOME QUE NAO FICA");
}

// Copies a customer that exists only in memory, then repeats the copy to reach the question about
// a document already registered.
TEST_F(SupplierSaveTest, ClienteComCobrancaEDuasEntregasViraFornecedorComTresEnderecos)
{
    backoffice::TCadastroCliente c = backoffice::NovoCliente(conexao(), QDate::currentDate());
    c.define("NOME", "MARIA DA SILVA");
    c.documento = kCpf;
    c.define("IDENTIDADE", "12.345.678-9");
    c.define("ID_CIDADE", 3550308);
    c.cobranca = backoffice::TEnderecoCliente{0,    1,        "13015-100", "Rua",  "Barão de Jaguara",
                                              "10", "Centro", "",          3509502};
    c.entregas.push_back({0, 2, "01001-000", "Praça", "da Sé", "1", "Sé", "", 3550308});
    c.entregas.push_back({0, 2, "20040-002", "Rua", "da Assembleia", "50", "Centro", "sala 2", 3304557});
    c.adicional.insert("ADICIONAL1", "a1");

    const auto r = backoffice::CopiaClienteEmFornecedor(conexao(), c, interacao);
    ASSERT_GT(r.id, 0);
    EXPECT_EQ(r.mensagem, "Dados gravados com sucesso.");
    EXPECT_EQ(interacao.perguntas, QStringList{"Cadastrar o cliente MARIA DA SILVA\ncomo um fornecedor ?\r"});
    // The customer's identity number arrives in the supplier's state registration field.
    EXPECT_EQ(le(QString("select INSC_ESTAD from TB_FORNECEDOR where ID_FORNEC = %1").arg(r.id)),
              "12.345.678-9");
    EXPECT_EQ(le(QString("select CNPJ from TB_FORNECEDOR where ID_FORNEC = %1").arg(r.id)), kCpf);
    EXPECT_EQ(le(QString("select ADICIONAL1 from TB_FOR_ADICIONAL where ID_FORNEC = %1").arg(r.id)), "a1");
    // The inner select orders the rows before list() joins them, which makes the text predictable:
    // two delivery addresses of type 2, then the billing address of type 1.
    EXPECT_EQ(le(QString("select list(ID_TIPOEND, ',') from (select ID_TIPOEND from TB_FOR_END_CMPL where "
                         "ID_FORNECEDOR = %1 order by ID_TIPOEND desc)")
                     .arg(r.id)),
              "2,2,1");

    // The same document again: the duplicate question; No writes nothing.
    interacao.respostas = {true, false};
    const auto segunda = backoffice::CopiaClienteEmFornecedor(conexao(), c, interacao);
    // Key 0 tells the caller that no supplier was created; the count below is still the one from
    // the first copy.
    EXPECT_EQ(segunda.id, 0);
    EXPECT_EQ(interacao.perguntas.last(),
              "Este CNPJ/CPF já foi cadastrado para o fornecedor MARIA DA SILVA\rDeseja continuar a cópia ?");
    EXPECT_EQ(conta("select count(*) from TB_FORNECEDOR"), 1);
}

TEST_F(SupplierSaveTest, FornecedorNaTelaViraClienteComEnderecosAindaNaoGravados)
{
    auto f = fornecedor();
    f.define("INSC_ESTAD", "isento");
    f.define("FONE_0800", "08001234");
    ASSERT_GT(grava(f), 0);
    // Added after the save, so it exists in memory alone. The customer still gets one address,
    // which shows that the copy reads the record on screen and not the tables.
    f.enderecos.push_back({0, 2, "20040-002", "Rua", "da Assembleia", "50", "Centro", "", 3304557});
    const auto r = backoffice::CopiaFornecedorEmCliente(conexao(), f, interacao);
    ASSERT_GT(r.id, 0) << r.mensagem.toStdString();
    EXPECT_EQ(le(QString("select IND_IE_DEST from TB_CLI_PJ where ID_CLIENTE = %1").arg(r.id)), "2");
    // The supplier's 0800 number ends up in the customer's mobile phone field.
    EXPECT_EQ(le(QString("select FONE_CELUL from TB_CLIENTE where ID_CLIENTE = %1").arg(r.id)), "08001234");
    EXPECT_EQ(conta(QString("select count(*) from TB_CLI_END_CMPL where ID_CLIENTE = %1").arg(r.id)), 1);
    EXPECT_EQ(conta(QString("select count(*) from TB_CLI_ADICIONAL where ID_CLIENTE = %1").arg(r.id)), 0);

    // A supplier without a city is refused with a message, before a customer can be made from it.
    auto semCidade = fornecedor();
    semCidade.define("ID_CIDADE", QVariant());
    EXPECT_EQ(backoffice::CopiaFornecedorEmCliente(conexao(), semCidade, interacao).mensagem,
              "Campo Município deve ser selecionado.");
}

// The indicator is derived from the text of the state registration: text beginning with a form of
// "isento" gives 2 whatever its case or outer spaces, a number gives 1 and an empty one gives 9.
TEST_F(SupplierSaveTest, IndicadorDoClienteCopiadoSegueAInscricaoDoFornecedor)
{
    const struct
    {
        const char *ie;
        const char *indicador;
    } casos[] = {
        {"ISENTA", "2"}, {" isento ", "2"}, {"Isento de IE", "2"}, {"123.456.789.110", "1"}, {"", "9"}};
    for (const auto &caso : casos) {
        auto f = fornecedor();
        f.define("INSC_ESTAD", caso.ie);
        // The line of business must cross over as well; it is read from the customer row at the
        // end of each round.
        f.define("ID_RAMO", 34);
        const auto r = backoffice::CopiaFornecedorEmCliente(conexao(), f, interacao);
        ASSERT_GT(r.id, 0) << caso.ie;
        EXPECT_EQ(le(QString("select IND_IE_DEST from TB_CLI_PJ where ID_CLIENTE = %1").arg(r.id)),
                  caso.indicador)
            << caso.ie;
        EXPECT_EQ(le(QString("select ID_RAMO from TB_CLIENTE where ID_CLIENTE = %1").arg(r.id)), "34");
    }
}

} // namespace
} // namespace tavil::test
