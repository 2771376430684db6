#pragma once

#include <memory>

#include "platform/report/report_definition.h"

// The built-in layouts of the point-of-sale receipts, on the datasets of TDadosCupom. Each has its pages
// "Page1".."Page4" (80 mm full, 80 mm reduced, 58 mm full, 58 mm reduced for the receipts); the printing
// form shows one and sets the blocks' visibility (AjustaBlocosCupom) before preparing. Values are drawn
// as text, never evaluated.
namespace tavil::pos {

struct TDadosCupom;

std::unique_ptr<platform::report::Report> LayoutNFCe();
std::unique_ptr<platform::report::Report> LayoutPrazo();
std::unique_ptr<platform::report::Report> LayoutNFCeTeste();

// Shows or hides the blocks whose condition is a value of the datasets or a variable of the report
// (bLogo, bContingencia, bImprimeItens, bImp_DAXO).
void AjustaBlocosCupom(platform::report::Report &relatorio, const TDadosCupom &dados);
// The emitter's logo in the pictures named imgLogo (every page).
void AplicaLogoCupom(platform::report::Report &relatorio, const QImage &logo);

} // namespace tavil::pos
