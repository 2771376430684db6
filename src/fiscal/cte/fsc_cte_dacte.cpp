// The DACTE printer interface and the component's print and event-mail operations.

#include <QBuffer>
#include <QDateTime>

#include "fiscal/cte/conhecimentos.h"
#include "fiscal/cte/eventos/evento_cte.h"
#include "fiscal/cte/fsc_cte.h"
#include "fiscal/cte/model/cte_tree.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal::cte {

namespace {

// Ends the call by throwing, with the operation's name as the entire message, so the printing
// methods below need no return path of their own.
[[noreturn]] void naoImplementado(const char *nome)
{
    throw EFscException(QString::fromLatin1(nome));
}

} // namespace

// Hands out a reference, so callers can use the printer without a null test; a component with no
// DACTE attached stops here with EFscCTeException.
TFscCTeDACTEClass &TFscCTe::ExigeDACTE() const
{
    if (!m_dacte)
        throw EFscCTeException(QStringLiteral("Componente DACTE não associado."));
    return *m_dacte;
}

void TFscCTeDACTEClass::ImprimirDACTe(const TCTe *)
{
    naoImplementado("ImprimirDACTE");
}

void TFscCTeDACTEClass::ImprimirDACTePDF(const TCTe *)
{
    naoImplementado("ImprimirDACTEPDF");
}

void TFscCTeDACTEClass::ImprimirDACTePDF(QIODevice &, const TCTe *)
{
    // Both PDF overloads, by file and by stream, raise the same text, so the message alone does
    // not tell which one was called.
    naoImplementado("ImprimirDACTEPDF");
}

void TFscCTeDACTEClass::ImprimirEVENTO(const TCTe *)
{
    naoImplementado("ImprimirEVENTO");
}

void TFscCTeDACTEClass::ImprimirEVENTOPDF(const TCTe *)
{
    naoImplementado("ImprimirEVENTOPDF");
}

void TFscCTeDACTEClass::ImprimirEVENTOPDF(QIODevice &, const TCTe *)
{
    naoImplementado("ImprimirEVENTOPDF");
}

void TFscCTeDACTEClass::ImprimirINUTILIZACAO(const TCTe *)
{
    naoImplementado("ImprimirINUTILIZACAO");
}

void TFscCTeDACTEClass::ImprimirINUTILIZACAOPDF(const TCTe *)
{
    naoImplementado("ImprimirINUTILIZACAOPDF");
}

QString TFscCTeDACTEClass::AplicarSeparadorPathPDF(const QString &caminho) const
{
    // This test must come before Items(0) below: with no owner or no loaded document there is no
    // issuer or date to build folders from, and the path comes back unchanged.
    if (!m_fscCTe || m_fscCTe->Conhecimentos().Count() == 0)
        return caminho;
    TConfiguracoesCTe &conf = m_fscCTe->Configuracoes();
    const TCTe &cte = m_fscCTe->Conhecimentos().Items(0).CTe();
    const platform::TDateTime data = conf.ArquivosCTe.EmissaoPathCTe
                                         ? cte.ide.dhEmi
                                         : platform::TDateTime::fromDateTime(QDateTime::currentDateTime());
    QString literal;
    if (conf.Arquivos.AdicionarLiteral) {
        // The first loaded document decides the folder literal: model 57 gives "CTe", 67 gives
        // "CTeOS" and 0 takes the component's model name. Another number, such as 64, leaves it
        // empty.
        if (cte.ide.modelo == 57)
            literal = QStringLiteral("CTe");
        else if (cte.ide.modelo == 67)
            literal = QStringLiteral("CTeOS");
        else if (cte.ide.modelo == 0)
            literal = m_fscCTe->GetNomeModeloDFe();
    }
    return conf.GetPath(caminho, literal, cte.emit.CNPJ, cte.emit.IE, data, literal, true);
}

void TFscCTe::ImprimirEvento()
{
    ExigeDACTE().ImprimirEVENTO(nullptr);
}

void TFscCTe::ImprimirEventoPDF()
{
    ExigeDACTE().ImprimirEVENTOPDF(nullptr);
}

void TFscCTe::ImprimirInutilizacao()
{
    ExigeDACTE().ImprimirINUTILIZACAO(nullptr);
}

void TFscCTe::ImprimirInutilizacaoPDF()
{
    ExigeDACTE().ImprimirINUTILIZACAOPDF(nullptr);
}

void TFscCTe::EnviarEmailEvento(const QString &para, const QString &assunto, const QStringList &mensagem,
                                const QStringList &cc, const QStringList &anexos, const QStringList &replyTo)
{
    // Taken first, so that a missing printer raises before the message or the XML is built.
    TFscCTeDACTEClass &dacte = ExigeDACTE();
    TNFeEmail email = MensagemEmail(para, assunto, mensagem, cc, anexos, replyTo);
    QBuffer xml;
    GravarStream(xml);
    email.XML = xml.data();
    dacte.ImprimirEVENTOPDF(nullptr);
    // Read after the printing call above; an empty file name sends the mail without the PDF.
    if (!dacte.ArquivoPDF().isEmpty())
        email.Anexos << dacte.ArquivoPDF();
    // The first event names the attachment, reduced to its digits. With no events the name is just
    // "-procEventoCTe.xml".
    const QString id = EventoCTe().Evento.empty() ? QString() : EventoCTe().Evento.front().InfEvento.Id;
    email.NomeAnexoXML = shared::ApenasNumeros(id) + QStringLiteral("-procEventoCTe.xml");
    EnviarEmail(email);
}

} // namespace tavil::fiscal::cte
