#pragma once

#include <memory>

#include <QString>
#include <QStringList>

#include "platform/report/report_definition.h"

// The built-in layouts of the DANFE, of the event printouts and of the number-voiding printout, as the
// NF-e manual draws them. A layout reads only the eighteen datasets (TFscNFeFRClass) and the variable
// "QrCodeTexto"; no value ever becomes an expression.
namespace tavil::fiscal {

enum class TLayoutDanfe { Retrato, Paisagem, Simplificado, SimplificadoEtiqueta, NFCe, Evento, Inutilizacao };

// The layout a template name stands for: the file name without folder and without ".fr3", regardless
// of case ("Fast\DANFeRetrato.fr3" is the portrait DANFE). False for any other name.
bool LayoutPorNome(const QString &nomeModelo, TLayoutDanfe *layout);
// The names LayoutPorNome knows, in the order of TLayoutDanfe.
QStringList NomesLayouts();

// A new report drawing the layout; the datasets are set by the caller.
std::unique_ptr<platform::report::Report> CriaLayout(TLayoutDanfe layout);

} // namespace tavil::fiscal
