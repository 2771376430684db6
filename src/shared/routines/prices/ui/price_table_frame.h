#pragma once

#include <QColor>
#include <QFrame>

#include "shared/routines/prices/price_table_picker.h"

class QLabel;
class QLineEdit;
class QTableWidget;

// The price-table picker frame ("Tabela de Preços") of the documents: an edit box where a key or the
// beginning of a name is typed, and a list that drops down under it (always shown in list mode). The
// rules are TPesqTabelaPrecos'; the frame shows them.
namespace tavil::shared {

class TfraPesqTabelaPrecos : public QFrame, public TPesqTabelaPrecos
{
    Q_OBJECT
public:
    explicit TfraPesqTabelaPrecos(platform::db::Connection &conexao, QWidget *parent = nullptr);

    QLabel *lblCaption;
    QFrame *PanelTabPreco;
    QLineEdit *edtTab_Preco;
    QTableWidget *DBGridTabPreco;

    QColor Cor_Foco = Qt::white;
    QColor Cor_Desabilitada;
    int HeightMaximo_Frame = 0;

    void setUsar_Tab_Preco(bool usar) override;
    bool bModoListar() const { return m_modoListar; }
    void setModoListar(bool listar);

    // Enter in the edit box / in the list.
    void edtTab_PrecoEnter();
    void DBGridTabPrecoEnter();
    void Exibir_Grade();
    void Recolher_Grade();
    // Focus leaves the frame: the list collapses, and an unconfirmed text keeps the focus in the edit box.
    void PanelTabPrecoExit();
    // Shows the selection (after setTabelaPreco or a customer's table).
    void AtualizaEdicao();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void PreencheGrade();
    bool m_modoListar = false;
};

} // namespace tavil::shared
