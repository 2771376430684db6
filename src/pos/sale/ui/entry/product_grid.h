#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

class QTimer;

namespace tavil::platform::db {
class Connection;
}

// The product grid of the sale screen: while a sale is open, a pause in typing a description or a
// reference (or F7) lists the matching products under the command line; the arrows move into the list,
// each row shows its description, stock and price, Enter takes the row's code (after a "<qty>*" typed
// first) and rings it up, Esc goes back to an empty command line. Rows are read a page at a time as the
// cursor reaches the last one.
namespace tavil::pos {

class TFormPrincipal;
class TConsultaGradeProdutos;
struct TLinhaGradeProduto;
struct TProdutoVenda;

class TGradeProdutosTela : public QObject
{
public:
    // `registraItem` rings the command line's text up (the screen's TentaRegistrarItem).
    TGradeProdutosTela(TFormPrincipal &tela, platform::db::Connection &conexao,
                       std::function<void()> registraItem);
    ~TGradeProdutosTela() override;

    // The item-type condition, read again (start-up and after the settings window).
    void MontaFiltroTipoItem();
    // The timer's work: the search of `sProdutoConsultaTimer` shown in the grid.
    void TimerConsultaProdutosTimer();
    // The grid over the products of a look-up (their ids and descriptions), focused, waiting in a nested
    // event loop until it is hidden: Enter leaves the row's id on the command line, Esc an empty command
    // line. The grid is a search grid again afterwards.
    // `aviso`, when given, is shown once the grid is on screen, before it takes the focus.
    void EscolheProduto(const QList<TProdutoVenda> &produtos, const QString &aviso = QString());

    QTimer *TimerConsultaProdutos = nullptr;
    QString sProdutoConsultaTimer;
    bool bProdutoConsultaF7 = false;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void EditComandoKeyUp(int tecla);
    void DBGridProdutosEnter();
    void DBGridProdutosExit();
    void DBGridProdutosKeyUp();
    bool DBGridProdutosKeyPress(int tecla);
    void mostraLinhas(int primeira);
    void escondeGrade();
    const QVector<TLinhaGradeProduto> *linhas() const;

    TFormPrincipal &m_tela;
    platform::db::Connection &m_conexao;
    std::function<void()> m_registraItem;
    QString m_filtroTipoItem;
    std::unique_ptr<TConsultaGradeProdutos> m_consulta;
    // The rows of EscolheProduto while it waits.
    std::unique_ptr<QVector<TLinhaGradeProduto>> m_escolha;
};

} // namespace tavil::pos
