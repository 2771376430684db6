/*
 * Sends prepared report pages to a CUPS queue or to a PDF shown in the viewer, and plugs both
 * routes into the DANFE output. InstalaSaidaDANFEEstacao hands DefineSaidaDANFE two functions:
 * printing goes through ImprimeNaFilaOuOferecePdf, previewing straight to AbrePaginasEmPdf. The
 * printing route falls back on the PDF one when no queue is found and the user agrees. No state is
 * kept here between calls.
 */
#include "fiscal/danfe/form/saida_danfe_estacao.h"

#include <QDir>
#include <QRegularExpression>

#include "fiscal/danfe/nfe_danfe_fr.h"
#include "platform/print/printer_queues.h"
#include "platform/report/report_output.h"
#include "shared/routines/desktop/mostra_pdf.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/reports/print_queue.h"

namespace tavil::fiscal {

namespace {

// A title as part of a file name: letters, digits, "-" and "_" only.
QString nomeArquivo(const QString &titulo)
{
    QString nome = titulo.trimmed();
    // A run of other characters becomes one underscore, so "NF-e nº 12" gives "NF-e_n_12". Only a
    // blank title takes the fixed name.
    nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("_"));
    return nome.isEmpty() ? QStringLiteral("documento") : nome.left(60);
}

} // namespace

QString AbrePaginasEmPdf(const platform::report::PreparedReport &paginas, const QString &titulo)
{
    if (paginas.pages.empty())
        return QString();
    // a folder of this user's own, so that any user of the station sees the document under its own name
    const QString pasta = shared::NovaPastaPrivadaDocumento();
    const QString nome = QDir(pasta).filePath(nomeArquivo(titulo) + QStringLiteral(".pdf"));
    // An empty folder name stops here before exportPdf runs, which would otherwise get a name
    // relative to the current directory.
    if (pasta.isEmpty() || !platform::report::exportPdf(paginas, nome)) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar o PDF na pasta ") +
                                   (pasta.isEmpty() ? shared::PastaPrivadaDocumentos() : pasta) +
                                   QLatin1Char('.'),
                               platform::MessageKind::Error);
        return QString();
    }
    shared::MostraPdf(nome, titulo);
    return nome;
}

void ImprimeNaFilaOuOferecePdf(const platform::report::PreparedReport &paginas, const QString &fila,
                               int copias)
{
    if (copias <= 0 || paginas.pages.empty())
        return;
    QString destino = fila.trimmed();
    QString falta;
    // Only a queue named by the caller is checked for existence; the system default is taken as
    // reported, and just its absence fills falta.
    if (destino.isEmpty()) {
        destino = platform::print::defaultPrinterQueue();
        if (destino.isEmpty())
            falta = QStringLiteral("Nenhuma impressora padrão está configurada nesta estação.");
    } else if (!shared::ImpressoraExiste(destino)) {
        falta = QStringLiteral("A impressora \"") + destino +
                QStringLiteral("\" não foi encontrada nesta estação.");
    }
    if (!falta.isEmpty()) {
        const int resposta = shared::CaixaMensagem(
            falta +
                QStringLiteral("\rInstale a impressora no sistema (CUPS) ou escolha outra em \"Impressora "
                               "padrão\", na página \"Impressão\" das configurações do Fiscor (Opções > "
                               "Configurar).\r\rDeseja abrir o documento em PDF?"),
            QStringLiteral("Impressão"), platform::MbYesNo | platform::MbIconQuestion);
        // Whatever the answer, the function returns without printing; falta being filled means
        // there is no queue to print on.
        if (resposta == platform::AnswerYes)
            AbrePaginasEmPdf(paginas, paginas.title);
        return;
    }
    shared::ImprimeNaFila(paginas, destino, copias);
}

void InstalaSaidaDANFEEstacao()
{
    TSaidaDANFE saida;
    saida.imprimir = [](const platform::report::PreparedReport &paginas, const QString &fila, int copias) {
        ImprimeNaFilaOuOferecePdf(paginas, fila, copias);
    };
    saida.visualizar = [](const platform::report::PreparedReport &paginas, const QString &titulo) {
        AbrePaginasEmPdf(paginas, titulo);
    };
    DefineSaidaDANFE(saida);
}

} // namespace tavil::fiscal
