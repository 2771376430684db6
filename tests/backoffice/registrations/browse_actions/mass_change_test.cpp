// "Replicar alterações" of the stock browse: after the supervisor's password, the mass change receives
// exactly the products of the list in force (every packet read) with its columns; refused, nothing opens.
#include "registration_actions_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "backoffice/registrations/taxdata/ui/taxdata_forms.h"
#include "shared/routines/ui/form_registry.h"

using namespace tavil;
using namespace tavil::test;

namespace {

// Adds 120 products to the common setup. Those with i divisible by 3 are named OUTRO (40 rows) and
// the rest MASSA (80 rows), so a mass change that ignored the search would receive too many rows
// and one that stopped at the first packet too few.
class AlteracaoEmMassaTest : public AcoesCadastrosTest
{
protected:
    static void SetUpTestSuite()
    {
        AcoesCadastrosTest::SetUpTestSuite();
        // more than one packet of products of the search, and others beside them
        for (int i = 1; i <= 120; ++i) {
            const int id = 9000 + i;
            // For i = 7 this gives product 9007, 'MASSA 007', with identifier 90070. The number is
            // padded to three digits, and the identifier is the product id times ten, which the
            // expected list of the test relies on.
            executaSql(QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, STATUS) values (%1, '%2 %3', 'A')")
                           .arg(id)
                           .arg(i % 3 == 0 ? QStringLiteral("OUTRO") : QStringLiteral("MASSA"))
                           .arg(i, 3, 10, QLatin1Char('0')));
            executaSql(QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, %2)")
                           .arg(id * 10)
                           .arg(id));
            executaSql(QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, COD_NCM, QTD_ATUAL) values "
                                      "(%1, '09012100', 1)")
                           .arg(id * 10));
        }
    }
};

} // namespace

TEST_F(AlteracaoEmMassaTest, RecebeExatamenteOsProdutosFiltradosComAsColunas)
{
    std::vector<backoffice::TLinhaMassa> recebidas;
    // Builds the real form, but a zero timer copies its rows and rejects it as soon as the form's
    // event loop runs. The copy can't be made here in the factory, because the caller may fill the
    // form after it is returned.
    shared::RegistraFormulario(QStringLiteral("TFCad_alteracao_em_massa"), [&recebidas](QWidget *dono) -> QWidget * {
        auto *form = new backoffice::TFCad_alteracao_em_massa(*shared::ConexaoPrincipal, {}, QString(), dono);
        QTimer::singleShot(0, form, [form, &recebidas] {
            recebidas = form->dados.linhas;
            form->reject();
        });
        return form;
    });
    auto janela = abre(QStringLiteral("ESTOQUE"));
    janela->FiltraPesquisa({QStringLiteral("DESCRICAO starting with :P_1"), {{QStringLiteral("P_1"), QStringLiteral("MASSA ")}}},
                           QStringLiteral("PESQUISA"));
    // Without unread packets the test could not show that the remaining rows are fetched before
    // the form opens.
    ASSERT_TRUE(janela->cdsModulo.canFetchMore()); // only the first packet read so far
    int pedidos = 0;
    // Replaces the password dialog, which would block the test, and counts how often it is asked
    // for.
    janela->solicitaSupervisor = [&pedidos] {
        ++pedidos;
        return true;
    };
    QAction *replicar = item(*janela, "Alteraoemmassa");
    ASSERT_NE(replicar, nullptr);
    replicar->trigger();
    // The registration outlives this test and its lambda refers to a local vector, so it has to be
    // removed before the function returns.
    shared::RegistraFormulario(QStringLiteral("TFCad_alteracao_em_massa"), {});
    EXPECT_EQ(pedidos, 1);
    // 120 products less the 40 multiples of three.
    ASSERT_EQ(recebidas.size(), 80u);
    QList<int> esperados;
    for (int i = 1; i <= 120; ++i)
        if (i % 3 != 0)
            esperados << (9000 + i) * 10;
    QList<int> ids;
    for (const auto &l : recebidas)
        ids << l.valor(QStringLiteral("ID_IDENTIFICADOR")).toInt();
    // The expected ids were built in ascending order; the order of the browse is not what is
    // checked here.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, esperados);
    // the columns of the working set
    const QStringList colunas = {
        "ID_IDENTIFICADOR", "ID_ESTOQUE", "DESCRICAO", "TIPO_ITEM", "MVA", "ID_CTI", "CST", "CSOSN", "CST_CFE",
        "CSOSN_CFE", "CFOP", "COD_NCM", "POR_COMISSAO", "CFOP_NF", "COFINS", "PIS", "IPI", "VLR_IPI", "CST_COFINS",
        "CST_PIS", "CST_IPI", "CENQ", "COD_CEST", "ID_CTI_PART", "ID_CTI_FCP", "STATUS", "MARGEM_LB", "ID_GRUPO",
        "GRUPO", "CONTROLA_LOTE_VENDA", "BAIXA_LOTE_PDV", "BAIXA_LOTE_NFV", "IND_ESCALA", "CNPJ_FABRICANTE",
        "ID_CTI_CFE", "ICMS_EFETIVO_EST", "CONSULTAR_IMENDES", "COD_BENEF", "COD_BENEF_CFE", "QTD_MINIM",
        "ALIQINTERNA", "ID_MOTIVO_DESO", "COD_BARRA", "MARGEM_LB_ATAC", "UNIDADE_MEDIDA_REF", "QUANTIDADE_REF",
        "ID_TRIBUTACAO", "EXTIPI", "UNI_MEDIDA", "ID_TIPOITEM", "ID_SUBGRUPO", "SUBGRUPO", "NAT_RECEITA"};
    const auto &primeira = recebidas.front();
    for (const QString &c : colunas)
        EXPECT_TRUE(primeira.valores.contains(c)) << c.toStdString();
    // Rows must arrive unmarked as well as complete.
    EXPECT_EQ(primeira.massUpdated, 0);
    EXPECT_EQ(primeira.valor(QStringLiteral("COD_NCM")), QStringLiteral("09012100"));
    EXPECT_EQ(primeira.valor(QStringLiteral("CONSULTAR_IMENDES")), QStringLiteral("S"));
}

TEST_F(AlteracaoEmMassaTest, SenhaRecusadaNaoAbreNada)
{
    int aberturas = 0;
    shared::RegistraFormulario(QStringLiteral("TFCad_alteracao_em_massa"), [&aberturas](QWidget *) -> QWidget * {
        ++aberturas;
        return nullptr;
    });
    auto janela = abre(QStringLiteral("ESTOQUE"));
    janela->solicitaSupervisor = [] { return false; };
    // Taken before the click, so that fetching the remaining packets despite the refusal would
    // show as a larger count.
    const int linhas = janela->cdsModulo.recordCount();
    item(*janela, "Alteraoemmassa")->trigger();
    shared::RegistraFormulario(QStringLiteral("TFCad_alteracao_em_massa"), {});
    EXPECT_EQ(aberturas, 0);
    EXPECT_EQ(janela->cdsModulo.recordCount(), linhas);
    // A refused password is silent: no message and no question follows from this entry.
    EXPECT_EQ(textos(), QStringList());
}
