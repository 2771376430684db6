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

// The A4 portrait page of the event printouts (margins 10, 10, 10 and 15 mm, 190 mm wide) with its one
// stretching master band over `dataSet`, `alturaMm` high at first.
platform::report::Band &BandaPaginaEvento(platform::report::Report &relatorio, const QString &banda,
                                          const QString &dataSet, double alturaMm);

class Desenho;
// The access key's box of the event printouts, 30 mm high from 13 mm down: the small titles over the bar
// code of `barras` and over `chave`, then where the document is checked.
void QuadroChaveEvento(Desenho &c, double largura, const QString &tituloFisco, const QString &tituloChave,
                       const QString &barras, const QString &chave);

// The legal condition of use printed at the foot of a correction letter.
const QString &CondicaoUsoCartaCorrecao();

// A new report drawing the layout; the datasets are set by the caller.
std::unique_ptr<platform::report::Report> CriaLayout(TLayoutDanfe layout);

} // namespace tavil::fiscal
