#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QVector>

#include "shared/routines/browse/grid_column_rows.h"

namespace tavil::backoffice {

class TFormBrowse;

// Printing and exporting the browse window's grid: the page of the columns chosen for one print, the page
// of the columns shown, and the report generator's CSV file; the employee's stored layout is put back
// afterwards.
class TImpressaoBrowse
{
public:
    explicit TImpressaoBrowse(TFormBrowse &janela);
    // "&Imprimir" (Ctrl+P, and the print button), "Exportar em .CSV" of the report generator and
    // "Exportar para HTML" (F7) in the window's menus.
    void Monta();
    // "Imprimir": the columns chosen for this print only, the page opened, the employee's layout back.
    void ImprimeGrade();
    // "Exportar para HTML": the page with the columns shown.
    void ExportaGradeHTML();
    // "Exportar em .CSV" of the report generator.
    void ExportarparaExcel1Click();
    // Asks for the CSV's folder ("Selecione o caminho"); empty: none chosen (a hook for tests).
    std::function<QString()> escolhePastaCSV;

private:
    bool escolheColunas(std::optional<QVector<shared::TColunaGrid>> &salvas);
    void restauraColunas(const std::optional<QVector<shared::TColunaGrid>> &salvas);

    TFormBrowse &m_janela;
};

} // namespace tavil::backoffice
