#pragma once

#include <functional>
#include <vector>

#include "pos/sale/imports/presale_import.h"
#include "pos/sale/ui/imports/simple_search_form.h"

class QLineEdit;
class QTableWidget;

namespace tavil::pos {

// "Pré-Vendas": the open customer accounts found by their number (empty: all), one imported with Enter, F3
// or OK after its question through the hook `importa` (the sale screen's pre-sale list of one row); the
// window closes after it.
class TFormImportaPreVenda : public TFormPesquisaImportacao
{
    Q_OBJECT
public:
    TFormImportaPreVenda(platform::db::Connection &conexao, QList<int> jaImportados, QWidget *parent = nullptr);

    std::function<void(const std::vector<TPreVendaImportar> &lista)> importa;

    QTableWidget *dbgPreVenda = nullptr;

    bool Pesquisa() override; // PesquisaPreVendas with the field as it stands; false when nothing was found
    void btnOkClick() override;

protected:
    void limpaResultado() override { m_preVendas.clear(); }

private:
    platform::db::Connection &m_conexao;
    QList<int> m_jaImportados;
    std::vector<TPreVendaEncontrada> m_preVendas;
};

} // namespace tavil::pos
