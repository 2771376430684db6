/*
 * Checks the codes under which a supplier knows the products: adding and changing them, altering a
 * tax field on several rows at once, deactivating, deleting and searching. The fixture saves one
 * supplier and keeps its `id`; `inclui` then adds codes through the same routine the tests
 * examine. The bulk change works on rows loaded into memory, with `marcado` choosing the targets,
 * and results are read back from the table. The search test works purely on a vector built in
 * memory.
 */
#include "backoffice/registrations/suppliers/supplier_codes.h"
#include "suppliers_fixture.h"

namespace tavil::test {
namespace {

using backoffice::AplicaAlteracaoEmMassa;
using backoffice::CarregaCodigosFornecedor;
using backoffice::GravaCodigoFornecedor;
using backoffice::TLinhaCodigoFornecedor;

class SupplierCodesTest : public SuppliersTest
{
protected:
    void SetUp() override
    {
        SuppliersTest::SetUp();
        auto f = fornecedor();
        id = grava(f);
        ASSERT_GT(id, 0);
    }

    // Adds a new row, with the fourth member, the row's previous code, left empty. Its assertions
    // end this helper only, not the test that called it.
    void inclui(int produto, const char *codigo, double icms = 18)
    {
        TLinhaCodigoFornecedor l{
            id, produto, codigo, {}, {{"ALIQ_ICMS", icms}, {"CST", "00"}, {"UNI_MEDIDA", "UN"}}};
        const auto r = GravaCodigoFornecedor(conexao(), l);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.mensagem, "Dados gravados com sucesso.");
    }

    int id = 0;
};

TEST_F(SupplierCodesTest, MesmoProdutoEMesmoCodigoDuasVezesERecusado)
{
    inclui(101, "A-1");
    inclui(101, "A-2"); // another code of the same product is fine
    // What must be unique is the product together with the code: A-2 for product 101 was accepted,
    // a second A-1 is not.
    const auto r = GravaCodigoFornecedor(conexao(), {id, 101, "A-1", {}, {}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, "Produto ou serviço já parametrizado para esse fornecedor.");
    EXPECT_EQ(r.tipo, platform::MessageKind::Warning);
    // Changing a row's code to one the product already has is refused too; only its taxes keep the code.
    EXPECT_FALSE(GravaCodigoFornecedor(conexao(), {id, 101, "A-1", "A-2", {}}).ok);
    // Previous and new code are the same, so this is a change of the row itself and not a clash
    // with it.
    EXPECT_TRUE(GravaCodigoFornecedor(conexao(), {id, 101, "A-2", "A-2", {{"CST", "60"}}}).ok);
    EXPECT_EQ(le("select CST from TB_ESTOQUE_FORNECEDOR where COD_NO_FORNECEDOR = 'A-2'"), "60");
    // The refused attempts added nothing; A-1 and A-2 are the two rows.
    EXPECT_EQ(conta("select count(*) from TB_ESTOQUE_FORNECEDOR"), 2);
    // Without product or code.
    EXPECT_EQ(GravaCodigoFornecedor(conexao(), {id, 0, "X", {}, {}}).mensagem,
              "Campo Produto/Serviço deve ser selecionado.");
    EXPECT_EQ(GravaCodigoFornecedor(conexao(), {id, 102, "  ", {}, {}}).mensagem,
              "Campo Código Fornecedor deve ser preenchido.");
}

TEST_F(SupplierCodesTest, AlteracaoEmMassaDeICMSMudaSoAsLinhasMarcadas)
{
    inclui(101, "A-1", 18);
    inclui(102, "B-1", 7);
    inclui(102, "B-2", 4);
    auto codigos = CarregaCodigosFornecedor(conexao(), id);
    ASSERT_EQ(codigos.size(), 3u);
    EXPECT_EQ(codigos[0].descricao, "ARROZ");
    // B-1 stays unmarked as the control: it must keep its 7 while the other two change.
    for (auto &c : codigos)
        c.marcado = c.codigo != "B-1";

    // The field is chosen by its label, and the value is typed with a decimal comma, so "12,5" is
    // stored as 12.5.
    auto r = AplicaAlteracaoEmMassa(conexao(), id, codigos, "ICMS %", "12,5");
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(le("select ALIQ_ICMS from TB_ESTOQUE_FORNECEDOR where COD_NO_FORNECEDOR = 'A-1'").toDouble(),
              12.5);
    EXPECT_EQ(le("select ALIQ_ICMS from TB_ESTOQUE_FORNECEDOR where COD_NO_FORNECEDOR = 'B-2'").toDouble(),
              12.5);
    EXPECT_EQ(le("select ALIQ_ICMS from TB_ESTOQUE_FORNECEDOR where COD_NO_FORNECEDOR = 'B-1'").toDouble(),
              7.0);

    // A CFOP with no choice clears the marked rows' CFOP.
    exec("update TB_ESTOQUE_FORNECEDOR set CFOP = '1102'");
    // The marks set above still hold, so two of the three rows lose their CFOP and B-1 keeps 1102.
    // An empty value is allowed here, unlike for CST and PIS % below.
    ASSERT_TRUE(AplicaAlteracaoEmMassa(conexao(), id, codigos, "CFOP", "").ok);
    EXPECT_EQ(conta("select count(*) from TB_ESTOQUE_FORNECEDOR where CFOP is null"), 2);

    struct Caso
    {
        QString campo, valor, mensagem;
        bool marca;
    };
    for (const Caso &c :
         {Caso{"", "1", "Selecione o campo que deseja alterar!", true},
          Caso{"CST", "", "Selecione uma opção!", true}, Caso{"PIS %", "", "Digite um valor!", true},
          Caso{"MVA %", "10", "Marque quais produtos deseja alterar!", false}}) {
        // Marks are reset for each case, so every case lacks one thing only; in the last one field
        // and value are fine and just the marks are missing.
        for (auto &cod : codigos)
            cod.marcado = c.marca;
        EXPECT_EQ(AplicaAlteracaoEmMassa(conexao(), id, codigos, c.campo, c.valor).mensagem, c.mensagem);
    }
}

TEST_F(SupplierCodesTest, ExclusaoComCompartilhamentoInativaELimparCodigoNoGridApaga)
{
    inclui(101, "A-1");
    inclui(102, "B-1");
    auto codigos = CarregaCodigosFornecedor(conexao(), id);
    const int primeiro = codigos[0].idEstFornec;
    ASSERT_TRUE(backoffice::ExcluiCodigoFornecedor(conexao(), primeiro, true).ok);
    EXPECT_EQ(le(QString("select STATUS || ' ' || COD_NO_FORNECEDOR from TB_ESTOQUE_FORNECEDOR where "
                         "ID_EST_FORNEC = %1")
                     .arg(primeiro)),
              QString("I %1-Inactive").arg(primeiro));
    EXPECT_EQ(CarregaCodigosFornecedor(conexao(), id).size(), 1u);

    // In the grid: a changed code is written by the supplier's save, an emptied one deletes the row.
    auto f = *backoffice::CarregaFornecedor(conexao(), id);
    ASSERT_EQ(f.codigos.size(), 1u);
    // Blanks count as empty. The supplier's save then leaves no active row behind.
    f.codigos[0].codigo = "  ";
    ASSERT_TRUE(backoffice::GravaFornecedor(f, gravacao()).gravou);
    EXPECT_EQ(conta("select count(*) from TB_ESTOQUE_FORNECEDOR where STATUS = 'A'"), 0);
}

TEST_F(SupplierCodesTest, PesquisaAvancaAteOFimEDepoisNaoAcha)
{
    std::vector<backoffice::TCodigoFornecedor> codigos(3);
    codigos[0].descricao = "ARROZ";
    codigos[1].codigo = "arz-2";
    codigos[2].descricao = "FEIJAO";
    // "arz" is not part of "ARROZ", so the match comes from the code "arz-2" in row 1.
    auto achado = backoffice::ProcuraCodigo(codigos, "arz", std::nullopt, std::nullopt);
    ASSERT_TRUE(achado);
    EXPECT_EQ(*achado, 1u);
    // Continuing from the hit finds nothing more, and the search does not wrap round to report the
    // same row again.
    EXPECT_FALSE(backoffice::ProcuraCodigo(codigos, "arz", achado, achado));
    // Position 3 lies past the last of the three rows, and the search still finds row 0.
    EXPECT_EQ(*backoffice::ProcuraCodigo(codigos, "ARROZ", size_t(3), std::nullopt), 0u);
}

} // namespace
} // namespace tavil::test
