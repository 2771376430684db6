#pragma once

#include <QDialog>
#include <QVector>

#include "backoffice/documents/purchase/imports/grade_item_xml.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// "Importação de item - XML de Nota fiscal": the user spreads an imported item's quantity over colour/size
// combinations of its product ("Incluir", "Alterar", "Excluir" and the entry panel's "Confirma"); a missing
// combination is created on "Confirma". OK only when the quantities add up to the item's.
class TFNFCompraVisualizaXML_Item : public QDialog
{
    Q_OBJECT
public:
    // `recno`: the item's row (1-based) in the import list; `quantidade`: the whole quantity to spread.
    TFNFCompraVisualizaXML_Item(platform::db::Connection &conexao, int idEstoque, const Currency &quantidade,
                                int recno, QWidget *parent = nullptr);

    const QVector<TCombinacaoGradeXml> &combinacoes() const { return CDSALTERACAO; }
    int iid_estoque() const { return m_idEstoque; }
    Currency cqtd_item() const { return m_quantidade; }

    QTableWidget *DBGridItens = nullptr;
    QPushButton *btnIncluir = nullptr, *btnAlterar = nullptr, *btnExcluir = nullptr, *btnConfirma = nullptr,
                *BitBtnOK = nullptr, *BitBtnCancelar = nullptr;
    QWidget *PanelEdicao = nullptr;
    QComboBox *DBLookupComboBoxCor = nullptr, *DBLookupComboBoxTamanho = nullptr;
    QLineEdit *EditQuantidade = nullptr;

    void btnIncluirClick();
    void btnAlterarClick();
    void btnExcluirClick();
    // False when the entry stays open (a check failed or the combination could not be created).
    bool btnConfirmaClick();
    void BitBtnOKClick();

private:
    void mostraLinhas();
    void atualizaBotoes();
    void abrePainel();

    platform::db::Connection &m_conexao;
    int m_idEstoque = 0;
    Currency m_quantidade;
    int m_recno = 0;
    QVector<TCombinacaoGradeXml> CDSALTERACAO;
    int m_editando = -1; // the row of the entry panel; -1: a new row
};

} // namespace tavil::backoffice
