#pragma once

#include <functional>
#include <vector>

#include "pos/sale/imports/presale_import.h"
#include "pos/sale/imports/presale_release.h"
#include "pos/sale/imports/restaurant_listing.h"
#include "shared/routines/ui/padrao_cfe.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace tavil::pos {

// "Controle de Contas" (or the noun of PREVENDA_NOME_CARTAO): the open tables, tabs and delivery orders as
// tiles (document mode), or the table cards alone (card mode). A document is found by its number, its
// description or its password, or clicked on its tile; its header and consumed items are shown; F3 brings
// it (or the marked ones) into the sale through `importa`, or frees it when nothing in it can be sold.
// The window closes accepted after an import, with kResultadoLiberado after freeing, rejected otherwise.
class TFormImportaBrask : public shared::TFormPadraoCFe
{
    Q_OBJECT
public:
    // `modoDocumento` BRASK_NOVO "S"; `naVenda` the open sale's pre-sales.
    TFormImportaBrask(platform::db::Connection &conexao, bool modoDocumento, QList<int> naVenda,
                      QWidget *parent = nullptr);

    static constexpr int kResultadoLiberado = 3;

    // The sale screen's import of the list (its pre-sale list) with the kind ("M", "C", "P"; empty in the
    // card mode); true when the documents came into the sale.
    std::function<bool(const std::vector<TPreVendaImportar> &lista, const QString &tipo)> importa;
    bool agruparItens = false;
    // The station file whose printer settings the conference uses.
    QString arquivoEstacao;

    QTabWidget *pgcBrask = nullptr;
    QListWidget *dbcMesas = nullptr;
    QListWidget *dbcComandas = nullptr;
    QListWidget *dbcPedidos = nullptr;
    QLineEdit *edtNumero = nullptr;
    QFrame *pnDetalhes = nullptr;
    QLabel *lbDetMesa = nullptr;
    QLabel *lbDetCliente = nullptr;
    QLabel *lbDetValor = nullptr;
    QLabel *lbDetAbertura = nullptr;
    QLabel *lbDetAtendente = nullptr;
    QLabel *lbDetCount = nullptr;
    QLabel *lbTaxaServico = nullptr;
    QLabel *LblTaxaCover = nullptr;
    QTableWidget *dbgItens = nullptr;
    QPushButton *btnImprimirConferencia = nullptr;
    QPushButton *btnAtualizar = nullptr;
    QGroupBox *RadioGroupFiltro = nullptr;
    QRadioButton *rbEmUso = nullptr;
    QRadioButton *rbLiberadas = nullptr;
    QCheckBox *chkSelecionar = nullptr;

    // The current page's list as loaded.
    const std::vector<TDocumentoRestaurante> &ListaAtiva() const;
    void btnOkClick();
    void btnAtualizarClick();
    void btnImprimirConferenciaClick();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void lbFecharClick() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void done(int resultado) override;

private:
    int pagina() const;
    QChar tipoPagina() const;
    QListWidget *tiles(int pagina) const;
    void paginaMostrada(int pagina);
    void carrega(int pagina);
    void pintaTiles(int pagina);
    void novaPesquisa();
    bool exibe(const QString &texto, int id);
    void mostraDocumento(const TDocumentoRestaurante &d);
    void seleciona(int linha);
    bool verificaPedido(const TDocumentoRestaurante &d);
    bool montaListaImportacao(std::vector<TPreVendaImportar> &lista) const;
    void confirmaImportacao(const std::vector<TPreVendaImportar> &lista);
    void encerrada();
    void avisa(const QString &texto);

    platform::db::Connection &m_conexao;
    bool m_modoDocumento;
    QList<int> m_naVenda;
    QString m_parametroTaxa;
    int m_produtoCouvert = 0;
    TNomesCartao m_nomes;
    QString m_umUma;
    std::vector<TDocumentoRestaurante> m_listas[3];
    int m_atual = -1; // the row shown in the current page's list
    std::vector<TItemRestaurante> m_itens;
};

} // namespace tavil::pos
