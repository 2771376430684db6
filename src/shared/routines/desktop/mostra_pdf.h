#pragma once

#include <functional>

#include <QString>

// Showing a PDF the system wrote (a DANFE, a receipt, a boleto, a report): in the program's own viewer
// window, which the programs install at start; without one, through the desktop's opener.
namespace tavil::shared {

// Shows the file under a title (empty: the file's name). True when it is shown.
using VisualizadorPdf = std::function<bool(const QString &arquivo, const QString &titulo)>;
// Installs the viewer and returns the previous one; an empty one restores the desktop's opener.
VisualizadorPdf InstalaVisualizadorPdf(VisualizadorPdf visualizador);

// True for a file name ending in ".pdf" (any case).
bool EhArquivoPdf(const QString &arquivo);

// Shows a PDF in the installed viewer; without one, hands it to the desktop's opener and, when that
// cannot start, says where the file is ("Nenhum visualizador de PDF pôde ser aberto nesta estação…").
// False when it was not shown.
bool MostraPdf(const QString &arquivo, const QString &titulo = QString());

// The folder of this user's own documents drawn to be shown (DANFEs, receipts): "tavil-pdf" in the
// session's runtime folder ($XDG_RUNTIME_DIR, when it is this user's alone), else a fresh folder of this
// process in the temporary folder, readable only by this user. A folder of that name another user made is
// never used. Empty when none can be made.
QString PastaPrivadaDocumentos();

// A new empty folder inside PastaPrivadaDocumentos(), so that a document keeps its own file name
// (DANFE-<chave>.pdf) however often it is shown. Empty when it cannot be made.
QString NovaPastaPrivadaDocumento();

} // namespace tavil::shared
