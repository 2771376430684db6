#pragma once

#include <functional>
#include <vector>

#include "pos/sale/imports/kit_import.h"
#include "pos/sale/ui/imports/simple_search_form.h"

class QLineEdit;
class QTableWidget;

namespace tavil::pos {

// "KIT": the active kits found by number or description (empty: all), one imported with Enter, F3 or OK
// after the number of kits is asked (1 to 99). The import itself is the hook `importa` (the kit, the kits
// sold); the window closes after it.
class TFormImportaKit : public TFormPesquisaImportacao
{
    Q_OBJECT
public:
    explicit TFormImportaKit(platform::db::Connection &conexao, QWidget *parent = nullptr);

    std::function<void(int idKit, int kits)> importa;
    // Shows the quantity prompt modally (default exec()).
    std::function<int(QDialog &)> executaQuantidade = [](QDialog &d) { return d.exec(); };

    QTableWidget *dbgKit = nullptr;
    int FQtdeKit = 1;

    // The search with the field as it stands; false when nothing was found.
    bool Pesquisa() override;
    void btnOkClick() override;

protected:
    void limpaResultado() override { m_kits.clear(); }

private:
    platform::db::Connection &m_conexao;
    std::vector<TKitEncontrado> m_kits;
};

} // namespace tavil::pos
