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
// The CF-e SAT extract (pages as the NFC-e's) and its cancellation (80 mm, 58 mm, 80 mm reduced).
std::unique_ptr<platform::report::Report> LayoutSat();
std::unique_ptr<platform::report::Report> LayoutSatCancelamento();
std::unique_ptr<platform::report::Report> LayoutNFCeTeste();

// Shows or hides the blocks whose condition is a value of the datasets or a variable of the report
// (bLogo, bContingencia, bImprimeItens, bImp_DAXO).
void AjustaBlocosCupom(platform::report::Report &relatorio, const TDadosCupom &dados);
// The CF-e extracts' blocks (bTeste, bImprimeItens, the consumer's name, the extract's number).
void AjustaBlocosSat(platform::report::Report &relatorio, const TDadosCupom &dados);
// Every band of that name shown or hidden; every text object of that name given the text.
void MostraBanda(platform::report::Report &relatorio, const QString &banda, bool visivel);
void TextoObjeto(platform::report::Report &relatorio, const QString &objeto, const QString &texto);
// Only the named page visible.
void MostraSoPagina(platform::report::Report &relatorio, const QString &pagina);
// The texts of a page fitted to a payment terminal's narrower printing: every text as wide as the page's
// printing width loses `decimosMm` tenths of a millimetre, and a right-aligned text still reaching that
// width moves left by as much; `arial` puts every text of the page in Arial.
void AjustaLarguraTextos(platform::report::Report &relatorio, const QString &pagina, int decimosMm,
                         bool arial);
// The emitter's logo in the pictures named imgLogo (every page).
void AplicaLogoCupom(platform::report::Report &relatorio, const QImage &logo);

} // namespace tavil::pos
