#pragma once

#include <vector>

#include <QDialog>

#include "backoffice/registrations/products/product_side_data.h"

class QTableWidget;

namespace tavil::backoffice {

// "Selecione o CEST": the CEST codes of the goods row's NCM, the longest match first; a double click or
// Enter closes the dialog with the current row chosen.
class TFormSelecionaCEST : public QDialog
{
    Q_OBJECT
public:
    TFormSelecionaCEST(platform::db::Connection &conexao, const QString &ncm, const QString &codCest,
                       QWidget *parent = nullptr);
    QTableWidget *dbgSeleciona = nullptr;
    // The CEST of the current row (empty without rows).
    QString cestEscolhido() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    std::vector<TCestNcm> m_linhas;
};

// "Quantidade de Produto por Empresa": read-only quantities of an identifier in each company.
class TfmEstProdutoEmpresa : public QDialog
{
    Q_OBJECT
public:
    TfmEstProdutoEmpresa(platform::db::Connection &conexao, int idIdentificador, int casasQtde,
                         QWidget *parent = nullptr);
    QTableWidget *grid = nullptr;
};

} // namespace tavil::backoffice
