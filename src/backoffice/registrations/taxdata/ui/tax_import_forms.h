/*
 * Declares the product tax import dialog and the guidance dialog it opens.
 */
#pragma once

#include <QDialog>

#include "backoffice/registrations/taxdata/tax_import.h"

// Forward declarations are enough because the class only holds pointers to these widgets.
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::backoffice {

// "Importar tributação dos produtos".
class TfrmImportaTributacaoProdutos : public QDialog
{
    Q_OBJECT
public:
    TfrmImportaTributacaoProdutos(platform::db::Connection &conexao, QWidget *parent = nullptr);
    // Held by value and built from the constructor's connection; it is the source for the grid,
    // the status and Aplica.
    TImportaTributacao importacao;
    QLineEdit *edtArquivo;
    QPushButton *btnCarregar, *btnAplicar, *btnSair;
    QLabel *lbStatus, *lbClique;
    QTableWidget *DBGrid1;
    // Takes a path directly, so a file can be loaded without the picker.
    void Carrega(const QString &arquivo);
    void btnAplicarClick();

private:
    void mostraStatus();
    // Replaces the grid's contents with importacao.linhas.
    void preencheGrade();
};

// "Orientação para importação de tributação dos produtos".
class TfrmImportaTributacaoProdutosOrientacao : public QDialog
{
    Q_OBJECT
public:
    TfrmImportaTributacaoProdutosOrientacao(platform::db::Connection &conexao, QWidget *parent = nullptr);
};

} // namespace tavil::backoffice
