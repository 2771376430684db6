#include "shared/routines/desktop/mostra_pdf.h"

#include <QFileInfo>

#include "shared/routines/desktop/desktop_launcher.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared {

namespace {

VisualizadorPdf &visualizadorInstalado()
{
    static VisualizadorPdf visualizador;
    return visualizador;
}

} // namespace

VisualizadorPdf InstalaVisualizadorPdf(VisualizadorPdf visualizador)
{
    VisualizadorPdf anterior = std::move(visualizadorInstalado());
    visualizadorInstalado() = std::move(visualizador);
    return anterior;
}

bool EhArquivoPdf(const QString &arquivo)
{
    return QFileInfo(arquivo).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
}

bool MostraPdf(const QString &arquivo, const QString &titulo)
{
    if (const VisualizadorPdf &visualizador = visualizadorInstalado())
        return visualizador(arquivo, titulo.isEmpty() ? QFileInfo(arquivo).fileName() : titulo);
    if (lancadorDesktop().abreComAplicativo(arquivo))
        return true;
    MostraMensagem(QStringLiteral("Nenhum visualizador de PDF pôde ser aberto nesta estação (instale um "
                                  "leitor de PDF e o pacote xdg-utils).\rO documento foi gravado em:\r") +
                       arquivo,
                   platform::MessageKind::Information);
    return false;
}

} // namespace tavil::shared
