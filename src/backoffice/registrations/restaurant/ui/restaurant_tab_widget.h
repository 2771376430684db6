#pragma once

#include <memory>

#include <QObject>

#include "backoffice/registrations/products/ui/product_form_extensions.h"
#include "backoffice/registrations/restaurant/restaurant_tab.h"
#include "backoffice/registrations/restaurant/ui/install_restaurant_tab.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace tavil::backoffice {

// The product form's "Restaurante" tab: favourites group and add-on category, the sizes of the group, the
// technical sheet and the sale questions per size. It writes nothing itself: its rows go into the product's
// save transaction (GravaDadosRestaurante).
class TAbaRestaurante : public QObject, public TExtensaoFormProduto
{
    Q_OBJECT
public:
    explicit TAbaRestaurante(TFormCadEstoque &form);
    ~TAbaRestaurante() override;

    TDadosRestaurante &dados() { return m_dados; }

    QWidget *tsRestaurante;
    QTabWidget *pgcRestaurante;
    QComboBox *DBLFavoritos, *DBLCategoria;
    QLabel *lblFavoritos, *lblTamanhos, *lblAdicionais, *lblCustoTotal, *lblPerguntasPizza;
    // "Indisponível para venda" above the sheet and the questions of an unavailable size.
    QLabel *lblIndisponivelFicha, *lblIndisponivelPergunta;
    // The size-choice panels above the sheet and the questions (shown only while the group has sizes).
    QWidget *pnlTamanho_Ficha, *pnlTamanho_Pergunta;
    QTableWidget *DBCtrlGridTamanhos, *dbgrdFicha, *DBGridPerguntas, *DBGridAdicionais;
    QComboBox *cbTamanho_Ficha, *cbTamanho_Pergunta;
    QPushButton *btnInserir_FichaTec, *btnAlterar_FichaTec, *btnExcluir_FichaTec, *btnAcimaFichaTec,
        *btnAbaixoFichaTec, *bitbtnCopiarFicha;
    QPushButton *btnDefinePergunta, *btnExcluirPergunta, *btnAcimaPergunta, *btnAbaixoPergunta,
        *BitBtnCopiarPergunta, *btnSimularPergunta;

    void mostra(const TCadastroProduto &cadastro) override;
    bool valida(TCadastroProduto &cadastro) override;
    void etapas(TContextoGravacaoProduto &gravacao) override;
    void checagem(TContextoChecagemProduto &contexto) override;
    QString conflitoGrade(bool escolhendoGrade) override;
    // Technical-sheet rows added and not saved: the question before the form closes.
    QString perguntaAoFechar() const override;

    void DBLFavoritosExit();
    void DBLCategoriaExit();
    void btnInserir_FichaTecClick(bool alterar = false);
    void btnExcluir_FichaTecClick();
    void btnDefinePerguntaClick();
    void btnExcluirPerguntaClick();
    void cbTamanho_PerguntaChange();
    void CopiaDeOutroTamanho(bool ficha);
    void btnSimularPerguntaClick();
    // The current size's id (0 without sizes).
    int TamanhoAtual() const;
    // Fills the grids from the rows.
    void MostraListas();
    // Flips the current size's availability (Space in the size grid, away from its check box).
    void dbtxtTAMANHOClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void carregaAdicionais();
    // The category list of the product's group (pizza categories only for a pizza group) and its caption.
    void filtraCategorias();
    void AjustaPainelTamanho();
    void leTamanhos();
    void preencheCombos();
    TFormCadEstoque &m_form;
    TDadosRestaurante m_dados;
    std::vector<TCategoriaAdicional> m_categorias;
    int m_idIdentificador = 0;
    Currency m_prcVenda, m_prcPromocional, m_prcCusto;
    bool m_mostrando = false;
};

} // namespace tavil::backoffice
