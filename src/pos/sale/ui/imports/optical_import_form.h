#pragma once

#include <functional>
#include <vector>

#include "pos/sale/imports/optical_import.h"
#include "pos/sale/ui/imports/simple_search_form.h"

class QDateEdit;
class QTableWidget;

namespace tavil::pos {

// "Receitas": the prescriptions not sold yet, the month's listed on opening (newest first) and again when the
// final date changes, or the one of the number typed; one imported after its question through `importa`,
// the window closing first.
class TFormImportaOtica : public TFormPesquisaImportacao
{
    Q_OBJECT
public:
    TFormImportaOtica(platform::db::Connection &conexao, QList<int> jaImportadas, QDate hoje,
                      QWidget *parent = nullptr);

    std::function<void(int idReceita)> importa;

    QDateEdit *dtpInicial = nullptr;
    QDateEdit *dtpFinal = nullptr;
    QTableWidget *dbgReceitas = nullptr;

    bool Pesquisa() override;
    void btnOkClick() override;

protected:
    void limpaResultado() override { m_receitas.clear(); }

private:
    platform::db::Connection &m_conexao;
    QList<int> m_jaImportadas;
    std::vector<TReceitaEncontrada> m_receitas;
};

} // namespace tavil::pos
