// Page "Cotações" of the settings window, through the window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "settings_ui_fixture.h"

using namespace tavil;
using namespace tavil::pos;
using namespace configuracoes_teste;

namespace {

class PaginaCotacoes : public JanelaConfiguracoes
{
protected:
    void SetUp() override
    {
        JanelaConfiguracoes::SetUp();
        tavil::test::TestDatabase::instance().emptyTables({QStringLiteral("TB_COTACOES")});
    }
    void abreCotacoes()
    {
        abre(QStringLiteral("PANELCOTACAO"));
        descricao = controle<QLineEdit>("edtDescricaoCotacao");
        sigla = controle<QLineEdit>("edtSiglaCotacao");
        operacao = controle<QComboBox>("cbOperacaoCotacao");
        grade = controle<QTableWidget>("dbgCotacoes");
    }
    void inclui(const QString &d, const QString &s, const QString &op)
    {
        descricao->setText(d);
        QTest::keyClicks(sigla, s);
        operacao->setCurrentIndex(operacao->findText(op));
        controle<QPushButton>("btnIncluirCotacao")->click();
    }
    QStringList linhas()
    {
        QStringList r;
        platform::db::Query q(conexao(), QStringLiteral("select DESCRICAO || '|' || SIGLA || '|' || OPERACAO || '|' "
                                                        "|| cast(COTACAO as integer) from TB_COTACOES order by CODIGO"));
        for (q.open(); !q.eof(); q.next())
            r << q.field(0).asString();
        return r;
    }
    QLineEdit *descricao = nullptr, *sigla = nullptr;
    QComboBox *operacao = nullptr;
    QTableWidget *grade = nullptr;
};

} // namespace

TEST_F(PaginaCotacoes, ExibirHabilitaOsControlesEGravaAsDuasChaves)
{
    abreCotacoes();
    EXPECT_FALSE(caixa("chkExibirCotacoes")->isChecked());
    for (const char *nome : {"chkSolicitarCotacoes", "edtDescricaoCotacao", "edtSiglaCotacao", "cbOperacaoCotacao",
                             "dbgCotacoes", "btnIncluirCotacao", "btnAlterarCotacao", "btnExcluirCotacao"})
        EXPECT_FALSE(form->findChild<QWidget *>(QString::fromLatin1(nome))->isEnabled()) << nome;
    caixa("chkExibirCotacoes")->click();
    EXPECT_TRUE(controle<QPushButton>("btnIncluirCotacao")->isEnabled());
    caixa("chkSolicitarCotacoes")->click();
    f3();
    ASSERT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(coluna(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'SOLICITAR_COTACOES'")),
              QStringLiteral("S"));
    abreCotacoes();
    EXPECT_TRUE(caixa("chkSolicitarCotacoes")->isChecked());
    // Unticking "Exibir Cotações" unticks the other one.
    caixa("chkExibirCotacoes")->click();
    EXPECT_FALSE(caixa("chkSolicitarCotacoes")->isChecked());
    f3();
    EXPECT_EQ(coluna(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = 'SOLICITAR_COTACOES'")),
              QStringLiteral("N"));
}

TEST_F(PaginaCotacoes, IncluiRecusaRepetidasEAlteraSemVerificar)
{
    abreCotacoes();
    caixa("chkExibirCotacoes")->click();
    // The checks of the typed fields, in order.
    const struct
    {
        const char *descricao, *sigla, *operacao, *mensagem;
    } recusas[] = {{"", "US$", "*", "Favor informe uma descrição para a cotação."},
                   {"Dolar", "", "*", "Favor informe uma sigla para a cotação."},
                   {"Dolar", "US$", "", "Favor informe a Operação."}};
    for (const auto &r : recusas) {
        hook->clear();
        descricao->clear();
        sigla->clear();
        inclui(QString::fromUtf8(r.descricao), QString::fromUtf8(r.sigla), QString::fromUtf8(r.operacao));
        EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(r.mensagem)});
    }
    EXPECT_TRUE(linhas().isEmpty());
    descricao->clear();
    sigla->clear();
    hook->clear();
    inclui(QStringLiteral("Dolar"), QStringLiteral("us$"), QStringLiteral("*"));
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(descricao->text().isEmpty());
    EXPECT_EQ(operacao->currentIndex(), -1);
    inclui(QStringLiteral("DOLAR"), QStringLiteral("USD"), QStringLiteral("/"));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("A descrição desta cotação já foi utilizada.")});
    descricao->clear();
    sigla->clear();
    hook->clear();
    inclui(QStringLiteral("Dólar'Can"), QStringLiteral("US$"), QStringLiteral("/"));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("A sigla desta cotação já foi utilizada.")});
    descricao->clear();
    sigla->clear();
    hook->clear();
    inclui(QStringLiteral("Dólar'Can"), QStringLiteral("CAD"), QStringLiteral("/"));
    EXPECT_EQ(linhas(), (QStringList{"Dolar|US$|*|0", "Dólar'Can|CAD|/|0"}));
    EXPECT_EQ(grade->rowCount(), 2);

    // An edit takes another quotation's description without a check, and clears the last update.
    executa(QStringLiteral("update TB_COTACOES set COTACAO = 5, ULTIMA_ATUALIZACAO = current_timestamp"));
    grade->setCurrentCell(1, 0);
    controle<QPushButton>("btnAlterarCotacao")->click();
    EXPECT_EQ(descricao->text(), QStringLiteral("Dólar'Can"));
    EXPECT_EQ(operacao->currentText(), QStringLiteral("/"));
    descricao->setText(QStringLiteral("Dolar"));
    controle<QPushButton>("btnIncluirCotacao")->click();
    EXPECT_EQ(linhas(), (QStringList{"Dolar|US$|*|5", "Dolar|CAD|/|0"}));
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from TB_COTACOES where ULTIMA_ATUALIZACAO is null")),
              QStringLiteral("1"));
}

TEST_F(PaginaCotacoes, ExcluiDepoisDaPergunta)
{
    executa(QStringLiteral("insert into TB_COTACOES (CODIGO, STATUS, DESCRICAO, SIGLA, OPERACAO) values "
                           "(1, 'A', 'Dolar', 'US$', '*')"));
    executa(QStringLiteral("insert into TB_COTACOES (CODIGO, STATUS, DESCRICAO, SIGLA, OPERACAO) values "
                           "(2, 'A', 'Peso', 'ARS', '/')"));
    abreCotacoes();
    caixa("chkExibirCotacoes")->click();
    grade->setCurrentCell(0, 0);
    hook->answers = {platform::AnswerNo};
    controle<QPushButton>("btnExcluirCotacao")->click();
    EXPECT_EQ(linhas().size(), 2);
    hook->answers = {platform::AnswerYes};
    controle<QPushButton>("btnExcluirCotacao")->click();
    EXPECT_EQ(linhas(), QStringList{"Peso|ARS|/|0"});
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Deseja realmente excluir o registro selecionado?"));
    grade->setCurrentCell(0, 0);
    hook->answers = {platform::AnswerYes};
    controle<QPushButton>("btnExcluirCotacao")->click();
    hook->clear();
    controle<QPushButton>("btnAlterarCotacao")->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Nenhum registro selecionado.")});
}
