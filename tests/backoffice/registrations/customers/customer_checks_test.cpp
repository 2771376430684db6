/*
 * Tests the checks made before a customer is saved, and the document check made on leaving its
 * field. Most tests take the record from valido(), change it and pass it to ValidaCadastroCliente,
 * where an empty result means the record may be saved and a FalhaCliente tells what to show and
 * where to put the focus. Tests about changed data save the record first and reload it, since the
 * check compares the new values with the loaded ones. The scripted interacao supplies answers and
 * records questions, warnings and password requests, so it is replaced whenever counts must
 * restart. The logged employee is shared global state that some tests set themselves.
 */
#include <functional>

#include "backoffice/registrations/customers/customer_writer.h"
#include "customers_fixture.h"

namespace tavil::test {
namespace {

using backoffice::CarregaCliente;
using backoffice::ChecaDocumentoCliente;
using backoffice::EstadoLinhaCliente;
using backoffice::FalhaCliente;
using backoffice::GravaCliente;
using backoffice::IndicadorIEDestinatario;
using backoffice::NovoCliente;
using backoffice::PaginaCliente;
using backoffice::TCadastroCliente;
using backoffice::TContextoGravacaoCliente;
using backoffice::ValidaCadastroCliente;
using backoffice::ValidaInscricaoSuframa;
using platform::MessageKind;

class CustomerChecksTest : public CustomersTest
{
protected:
    // Builds a record that passes the validation, so a case that changes it fails for its own
    // reason. State and city are not set here and come from NovoCliente; the CEP has to belong to
    // that state, as the 20040-002 case shows.
    TCadastroCliente valido()
    {
        TCadastroCliente c = NovoCliente(conexao(), contexto().dataServidor);
        c.define("NOME", "JOÃO");
        c.documento = kCpf;
        c.define("END_CEP", "01310-100");
        return c;
    }

    // Saves a copy, so the caller's record stays as it was, and returns the new key. EXPECT is
    // used because the ASSERT macros need a function returning void; a failed save is therefore
    // reported but the test goes on.
    int gravado(TCadastroCliente c)
    {
        const auto r = GravaCliente(c, TContextoGravacaoCliente{&conexao(), 2, "b", {}, {}});
        EXPECT_TRUE(r.gravou);
        return r.id;
    }
};

TEST_F(CustomerChecksTest, CadaChecagemRecusaComMensagemPaginaEFoco)
{
    const QDate hoje = contexto().dataServidor;
    // Each row pairs one change with the whole failure expected from it: text, kind of message,
    // page and field to focus.
    const struct
    {
        const char *nome;
        std::function<void(TCadastroCliente &)> altera;
        FalhaCliente esperada;
    } casos[] = {
        {"documento inválido",
         [](TCadastroCliente &c) { c.documento = "529.982.247-26"; },
         {"CNPJ/CPF incorreto.", MessageKind::Information, PaginaCliente::Cadastro, "EditCNPJ"}},
        {"sem nome",
         [](TCadastroCliente &c) { c.define("NOME", "   "); },
         {"Campo Nome deve ser preenchido.", MessageKind::Information, PaginaCliente::Cadastro,
          "KvDBEditNOMEPF"}},
        {"sem UF",
         [](TCadastroCliente &c) { c.uf.clear(); },
         {"Campo UF deve ser selecionado.", MessageKind::Information, PaginaCliente::Cadastro, "ComboBoxUF"}},
        {"CEP de outro estado",
         [](TCadastroCliente &c) { c.define("END_CEP", "20040-002"); },
         {"Estado incompatível para o CEP: 20040-002.", MessageKind::Warning, PaginaCliente::Cadastro,
          "KvDBEditCEP"}},
        {"município vazio",
         [](TCadastroCliente &c) { c.define("ID_CIDADE", QVariant()); },
         {"Campo Município: deve ser selecionado.", MessageKind::Information, PaginaCliente::Cadastro,
          "dblCIDADE_SIS"}},
        {"UF do Brasil com outro país",
         [](TCadastroCliente &c) { c.define("ID_PAIS", 639); },
         {"Selecione a UF \"EX\" ou selecione o país Brasil.", MessageKind::Information,
          PaginaCliente::Cadastro, "ComboBoxUF"}},
        {"EX com o Brasil",
         [](TCadastroCliente &c) {
             // The country stays as valido() left it, so EX clashes with Brazil. The city moves
             // with the state, using the same code as the accepted foreign customer in the next
             // test.
             c.uf = "EX";
             c.define("ID_CIDADE", 9999999);
         },
         {"Selecione uma UF ou selecione outro país.", MessageKind::Information, PaginaCliente::Cadastro,
          "ComboBoxUF"}},
        {"CPF do cônjuge",
         [](TCadastroCliente &c) { c.define("CPF_CONJU", "111.111.111-12"); },
         {"CPF inválido.", MessageKind::Information, PaginaCliente::DadosAdicionais, "KvDBEditCPF_CONJU"}},
        {"nascimento amanhã",
         [hoje](TCadastroCliente &c) { c.define("DT_NASCTO", hoje.addDays(1)); },
         {"Data maior que a permitida", MessageKind::Information, PaginaCliente::DadosAdicionais,
          "KvDBEditDT_NASCTO"}},
        {"cadastro amanhã",
         [hoje](TCadastroCliente &c) { c.define("DT_CADASTRO", hoje.addDays(1)); },
         {"A data de cadastro não pode ser maior que a atual.", MessageKind::Warning,
          PaginaCliente::DadosAdicionais, "KvDBEditDT_CADASTRO"}},
        {"primeira compra antes do cadastro",
         [hoje](TCadastroCliente &c) {
             // Both dates lie in the past, so no rule about future dates applies; the purchase is
             // just one day earlier than the registration.
             c.define("DT_CADASTRO", hoje.addDays(-10));
             c.define("DT_PRICOMP", hoje.addDays(-11));
         },
         {"A data da primeira compra não pode ser menor que a data do cadastro.", MessageKind::Warning,
          PaginaCliente::DadosAdicionais, "KvDBEditDT_PRICOMP"}},
        {"última compra amanhã",
         [hoje](TCadastroCliente &c) { c.define("DT_ULTCOMP", hoje.addDays(1)); },
         {"A data da última compra não pode ser maior que a atual.", MessageKind::Warning,
          PaginaCliente::DadosAdicionais, "KvDBEditDT_ULTCOMP"}},
        {"cashback sem documento",
         [](TCadastroCliente &c) {
             // An empty document is not refused as incorrect; it becomes a failure here because a
             // cashback is set. This failure points to no page and no field.
             c.documento.clear();
             c.define("ID_CASHBACK", 4);
         },
         {"Para configurar Cashback é necessário informar o CNPJ/CPF do cliente.", MessageKind::Warning,
          PaginaCliente::Nenhuma, ""}},
        {"ID estrangeiro curto",
         [](TCadastroCliente &c) { c.adicional.insert("ID_ESTRANG", "1234"); },
         {"ID Estrangeiro deve ter pelo menos 5 dígitos.", MessageKind::Warning,
          PaginaCliente::DadosAdicionais, "KvDBEditID_ESTRANG"}},
        {"cobrança sem logradouro",
         [](TCadastroCliente &c) {
             // A CEP without a street counts as an incomplete billing address while the row is
             // marked as changed. Marking the row as deleted lifts the demand, as the next test
             // shows.
             c.cobranca.cep = "13015-100";
             c.estadoCobranca = EstadoLinhaCliente::Alterada;
         },
         {"Informe o endereço de cobrança ou clique em excluir.", MessageKind::Warning,
          PaginaCliente::EnderecosAdicionais, "KvDBEditCEPCobr"}},
        {"SUFRAMA inválida",
         [](TCadastroCliente &c) { c.define("INSC_SUFRAMA", "20.0000.01-0"); },
         {"Campo Insc. SUFRAMA inválido.", MessageKind::Warning, PaginaCliente::DadosAdicionais,
          "KvDBEditINSC_SUFRAMA"}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case gets a fresh record, so changes do not add up from one row to the next.
        TCadastroCliente c = valido();
        caso.altera(c);
        const auto falha = ValidaCadastroCliente(c, contexto());
        // Stops the test before the empty optional would be dereferenced; the remaining rows then
        // do not run.
        ASSERT_TRUE(falha);
        EXPECT_EQ(falha->mensagem, caso.esperada.mensagem);
        EXPECT_EQ(falha->tipo, caso.esperada.tipo);
        EXPECT_EQ(falha->pagina, caso.esperada.pagina);
        EXPECT_EQ(falha->foco, caso.esperada.foco);
    }
}

// Holds the accepted side of the limits refused above, such as five characters for the foreign ID
// where four were too few.
TEST_F(CustomerChecksTest, CasosLimiteQuePassam)
{
    const QDate hoje = contexto().dataServidor;
    const struct
    {
        const char *nome;
        std::function<void(TCadastroCliente &)> altera;
    } casos[] = {
        {"primeira compra no dia do cadastro",
         [hoje](TCadastroCliente &c) {
             // Both dates fall on the same day, which is allowed; one day less for the purchase
             // would be refused.
             c.define("DT_CADASTRO", hoje.addDays(-3));
             c.define("DT_PRICOMP", hoje.addDays(-3));
         }},
        {"ID estrangeiro de cinco", [](TCadastroCliente &c) { c.adicional.insert("ID_ESTRANG", "12345"); }},
        {"estrangeiro sem documento",
         [](TCadastroCliente &c) {
             // State, city and country change together because a foreign state with Brazil, or a
             // Brazilian state with another country, is refused. With this combination neither the
             // missing document nor the CEP 99999-999 is an obstacle.
             c.documento.clear();
             c.uf = "EX";
             c.define("ID_CIDADE", 9999999);
             c.define("ID_PAIS", 639);
             c.define("END_CEP", "99999-999");
         }},
        {"SUFRAMA válida", [](TCadastroCliente &c) { c.define("INSC_SUFRAMA", "20.0000.01-2"); }},
        {"cobrança excluída sem logradouro",
         [](TCadastroCliente &c) { c.estadoCobranca = EstadoLinhaCliente::Excluida; }},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TCadastroCliente c = valido();
        caso.altera(c);
        const auto falha = ValidaCadastroCliente(c, contexto());
        // The message is read just when the expectation fails, that is, when falha holds a value,
        // so the dereference does not touch an empty optional.
        EXPECT_FALSE(falha) << falha->mensagem.toStdString();
    }
}

// A filled first argument wins, even over a registration number: "9" with "123" stays "9". When it
// is empty the text decides: ISENTO or isenta gives 2, other text gives 1 and blanks alone give 9.
TEST_F(CustomerChecksTest, IndicadorDoContribuinte)
{
    EXPECT_EQ(IndicadorIEDestinatario("", "ISENTO"), "2");
    EXPECT_EQ(IndicadorIEDestinatario("", "isenta"), "2");
    EXPECT_EQ(IndicadorIEDestinatario("", "123"), "1");
    EXPECT_EQ(IndicadorIEDestinatario("", "  "), "9");
    EXPECT_EQ(IndicadorIEDestinatario("9", "123"), "9");
    EXPECT_EQ(IndicadorIEDestinatario("1", ""), "1");
}

TEST_F(CustomerChecksTest, InscricaoSuframa)
{
    // Punctuation is ignored, so both spellings are the same number. With the same first eight
    // digits, a final 2 passes and a final 9 does not; eight digits alone or a letter among them
    // are refused too.
    EXPECT_TRUE(ValidaInscricaoSuframa("200000012"));
    EXPECT_TRUE(ValidaInscricaoSuframa("20.0000.01-2"));
    EXPECT_FALSE(ValidaInscricaoSuframa("200000019"));
    EXPECT_FALSE(ValidaInscricaoSuframa("20000001"));
    EXPECT_FALSE(ValidaInscricaoSuframa("2000000A9"));
}

TEST_F(CustomerChecksTest, InscricaoEstadualDeTamanhoErradoOfereceOSintegra)
{
    TCadastroCliente c = valido();
    c.documento = kCnpj;
    c.define("INSC_ESTAD", "123");
    auto ctx = contexto();
    // The address comes from the context, and exactly this one must be opened after the question
    // is answered.
    ctx.enderecoSintegra = "https://sintegra.exemplo/";
    const auto falha = ValidaCadastroCliente(c, ctx);
    ASSERT_TRUE(falha);
    // The message is empty because the user has already been asked; the failure still stops the
    // save and sends the focus to the registration field.
    EXPECT_EQ(*falha, (FalhaCliente{"", MessageKind::Information, PaginaCliente::Cadastro, "KvDBEditIE"}));
    ASSERT_EQ(interacao.perguntas.size(), 1);
    EXPECT_TRUE(interacao.perguntas[0].startsWith("IE inválida!\r\nEfetue a validação"));
    EXPECT_EQ(interacao.enderecosAbertos, QStringList{"https://sintegra.exemplo/"});

    // A wrong digit gives a plain warning instead of the question. interacao is not replaced in
    // between, but warnings are kept in a list of their own, so the earlier question does not
    // disturb the check.
    c.define("INSC_ESTAD", "110.042.490.115"); // right length, wrong digit
    ASSERT_TRUE(ValidaCadastroCliente(c, ctx));
    EXPECT_EQ(interacao.avisos, QStringList{"Inscrição Estadual inválida para a UF."});
}

TEST_F(CustomerChecksTest, RenomearClienteComLancamentosPerguntaESenhaSoDeQuemNaoESupervisor)
{
    const int id = gravado(valido());
    // The receivable is what makes renaming sensitive: without such an entry the same change
    // raises no question, as the next test shows.
    exec(QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE) values (1, %1)").arg(id));
    // Employee 2 must give a password after confirming and employee 1 is exempt, yet both see the
    // question.
    for (const int logado : {2, 1}) {
        SCOPED_TRACE(logado);
        shared::CodigoFuncionarioLogado = static_cast<qint16>(logado);
        // A new script empties the records, so the counts below belong to this pass alone. With no
        // answers listed, questions are confirmed and the password is accepted.
        interacao = InteracaoRoteirizada();
        // Reloading restores the saved name as the value to compare with; the previous pass
        // changed just its own copy.
        TCadastroCliente c = *CarregaCliente(conexao(), id);
        c.define("NOME", "JOÃO PEDRO");
        EXPECT_FALSE(ValidaCadastroCliente(c, contexto()));
        ASSERT_EQ(interacao.perguntas.size(), 1);
        EXPECT_EQ(interacao.perguntas[0].toStdString(),
                  "Nome anterior: JOÃO\rAlterado para: JOÃO PEDRO\r\rOs lançamentos serão "
                  "atribuídos a este novo nome.\rConfirma a alteração ?");
        EXPECT_EQ(interacao.senhasPedidas, logado == 1 ? 0 : 1);
    }
    // No puts the loaded name back and stops; a refused password stops.
    interacao = InteracaoRoteirizada();
    // Employee 1 is still logged in from the last pass of the loop, so the refusal tested here
    // comes from the answer and not from a password.
    interacao.respostas = {false};
    TCadastroCliente c = *CarregaCliente(conexao(), id);
    c.define("NOME", "OUTRO");
    EXPECT_TRUE(ValidaCadastroCliente(c, contexto()));
    EXPECT_EQ(c.texto("NOME"), "JOÃO");
    // Employee 2 is needed here, because employee 1 would not be asked for the password that this
    // step refuses.
    shared::CodigoFuncionarioLogado = 2;
    interacao = InteracaoRoteirizada();
    interacao.senhaAceita = false;
    // The name has to be changed again, since answering No put the loaded one back and nothing
    // would differ.
    c.define("NOME", "OUTRO");
    EXPECT_TRUE(ValidaCadastroCliente(c, contexto()));
}

TEST_F(CustomerChecksTest, RenomearSemLancamentosNaoPergunta)
{
    const int id = gravado(valido());
    TCadastroCliente c = *CarregaCliente(conexao(), id);
    c.define("NOME", "JOÃO PEDRO");
    EXPECT_FALSE(ValidaCadastroCliente(c, contexto()));
    EXPECT_TRUE(interacao.perguntas.isEmpty());
    EXPECT_EQ(interacao.senhasPedidas, 0);
}

TEST_F(CustomerChecksTest, TrocaDeVendedorPedeSenhaDeTodos)
{
    TCadastroCliente novo = valido();
    // The customer is saved with seller 3, so that setting 2 after loading is a real change.
    novo.define("ID_FUNCIONARIO", 3);
    const int id = gravado(novo);
    // Unlike renaming, a change of seller asks for the password from employee 1 as well.
    for (const int logado : {1, 2}) {
        SCOPED_TRACE(logado);
        shared::CodigoFuncionarioLogado = static_cast<qint16>(logado);
        interacao = InteracaoRoteirizada();
        TCadastroCliente c = *CarregaCliente(conexao(), id);
        c.define("ID_FUNCIONARIO", 2);
        EXPECT_FALSE(ValidaCadastroCliente(c, contexto()));
        EXPECT_EQ(interacao.perguntas, QStringList{"Confirma a alteração do vendedor do cliente?"});
        EXPECT_EQ(interacao.senhasPedidas, 1);
    }
    interacao = InteracaoRoteirizada();
    interacao.respostas = {false};
    TCadastroCliente c = *CarregaCliente(conexao(), id);
    c.define("ID_FUNCIONARIO", 2);
    EXPECT_TRUE(ValidaCadastroCliente(c, contexto()));
    // The question comes before the password: after a No, no password is requested.
    EXPECT_EQ(interacao.senhasPedidas, 0);
    // A new customer never asks.
    interacao = InteracaoRoteirizada();
    // This record has a seller but was neither saved nor loaded, so there is no earlier seller to
    // replace.
    TCadastroCliente outro = valido();
    outro.define("ID_FUNCIONARIO", 2);
    EXPECT_FALSE(ValidaCadastroCliente(outro, contexto()));
    EXPECT_TRUE(interacao.perguntas.isEmpty());
}

TEST_F(CustomerChecksTest, MudancaDeLimitePedeSenhaComOParametro)
{
    // The test switches on the parameter that makes a change of credit limit ask for a password.
    exec("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO) values "
         "(1, 'SOLICITAR_SENHA_CRED_ADIANTADO', '1')");
    TCadastroCliente comLimite = valido();
    comLimite.defineMoeda("LIMITE", platform::Currency(1000));
    const int id = gravado(comLimite);
    // carregado is the limit before the edit and novo the one after it; nullopt stands for an
    // empty field. Going from empty to 0 counts as a change, so a missing limit and a zero limit
    // must not be treated as equal.
    const struct
    {
        const char *nome;
        std::optional<platform::Currency> carregado;
        std::optional<platform::Currency> novo;
        int senhas;
    } casos[] = {
        {"1000 para 1500", platform::Currency(1000), platform::Currency(1500), 1},
        {"1000 igual", platform::Currency(1000), platform::Currency(1000), 0},
        {"vazio para 0", std::nullopt, platform::Currency(0), 1},
        {"vazio para vazio", std::nullopt, std::nullopt, 0},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        interacao = InteracaoRoteirizada();
        TCadastroCliente c = *CarregaCliente(conexao(), id);
        // Overwrites the loaded value in memory, so each row can start from its own old limit,
        // including an empty one, without saving another customer.
        c.carregados.insert("LIMITE",
                            caso.carregado ? QVariant(caso.carregado->toPlainString()) : QVariant());
        c.defineMoeda("LIMITE", caso.novo);
        EXPECT_FALSE(ValidaCadastroCliente(c, contexto()));
        EXPECT_EQ(interacao.senhasPedidas, caso.senhas);
    }
    // Here the saved limit of 1000 is the starting point; raising it to 1500 with the password
    // refused must stop the save.
    interacao = InteracaoRoteirizada();
    interacao.senhaAceita = false;
    TCadastroCliente c = *CarregaCliente(conexao(), id);
    c.defineMoeda("LIMITE", platform::Currency(1500));
    EXPECT_TRUE(ValidaCadastroCliente(c, contexto()));
}

TEST_F(CustomerChecksTest, TabelaDePrecoECashbackInativosPerguntam)
{
    TCadastroCliente c = valido();
    c.define("ID_TAB_PRECO", 3);
    c.define("ID_CASHBACK", 4);
    auto ctx = contexto();
    // The inactive status and the descriptions are handed in through the context, and the
    // descriptions must appear in the questions.
    ctx.statusTabelaPreco = "I";
    ctx.descricaoTabelaPreco = "ATACADO";
    ctx.statusCashback = "I";
    ctx.descricaoCashback = "FIDELIDADE";
    // Answers are used in order: yes keeps the price table and lets the check go on, no to the
    // cashback stops it. That is why the focus lands on the cashback field and both questions are
    // recorded.
    interacao.respostas = {true, false};
    const auto falha = ValidaCadastroCliente(c, ctx);
    ASSERT_TRUE(falha);
    EXPECT_EQ(*falha,
              (FalhaCliente{"", MessageKind::Information, PaginaCliente::DadosAdicionais, "dblCashback"}));
    EXPECT_EQ(
        interacao.perguntas,
        (QStringList{"A tabela de preço \"ATACADO\" está inativa e não será aplicada no momento da venda.\r\n"
                     "Deseja mante-la associada a esse cliente?",
                     "O Cashback \"FIDELIDADE\" está inativo e não será aplicado no momento da venda.\r\n"
                     "Deseja mante-lo associado a esse cliente?"}));
}

TEST_F(CustomerChecksTest, SaidaDoDocumentoFormataEAvisaDuplicidade)
{
    TCadastroCliente c = valido();
    const int id = gravado(c);
    // With key 0 the document belongs to no saved customer, so the one just saved counts as a
    // duplicate. The document remains valid and is returned formatted; the duplicate is just a
    // warning.
    const auto outro = ChecaDocumentoCliente(conexao(), "52998224725", 0, "S");
    EXPECT_TRUE(outro.valido);
    EXPECT_EQ(outro.texto, kCpf);
    EXPECT_EQ(outro.aviso, "Este CPF já foi cadastrado para outro cliente");
    EXPECT_EQ(outro.foco, "KvDBEditRG");
    // Passing the customer's own key keeps it from being reported as its own duplicate.
    EXPECT_TRUE(ChecaDocumentoCliente(conexao(), "52998224725", id, "S").aviso.isEmpty());
    // "N" as the last argument turns the duplicate warning off, although the same customer still
    // exists.
    EXPECT_TRUE(ChecaDocumentoCliente(conexao(), "52998224725", 0, "N").aviso.isEmpty());
    EXPECT_FALSE(ChecaDocumentoCliente(conexao(), "52998224726", 0, "S").valido);
    // A CNPJ is formatted as well, and no saved customer has it, so there is no warning.
    const auto cnpj = ChecaDocumentoCliente(conexao(), "11222333000181", 0, "S");
    EXPECT_EQ(cnpj.texto, kCnpj);
    EXPECT_TRUE(cnpj.aviso.isEmpty());
}

} // namespace
} // namespace tavil::test
