#pragma once

#include <vector>

#include <QDialog>

#include "backoffice/reports/registrations/purchase_xml_download.h"

class QCheckBox;
class QDateEdit;
class QPushButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// "Pesquisa de XMLs de notas de compra": the stored supplier XML files of the purchases entered in a
// period, ticked in the grid and saved in the purchase XML folder.
class TfrmBaixaXmlCompra : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmBaixaXmlCompra(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    QDateEdit *dpInicio, *dpFim;
    QPushButton *btnBuscar, *btnBaixar, *btnOk;
    QCheckBox *chbxSelecionarTodos;
    QTableWidget *dbgItens;
    std::vector<TXmlCompra> linhas;
    // The folder the files go to (PastaXmlCompras when empty).
    QString pasta;

    void btnBuscarClick();
    void chbxSelecionarTodosClick();
    // Writes the ticked rows; nothing with an empty result. The folder is made even with nothing ticked.
    void btnBaixarClick();

private:
    void preencheGrade();
    platform::db::Connection &m_conexao;
    bool m_preenchendo = false;
    bool m_marcaAlternadaNoClique = false; // the press's check box already flipped the row
};

} // namespace tavil::backoffice
