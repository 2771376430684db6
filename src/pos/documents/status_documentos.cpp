/*
 * Sorts a document's status text into authorised, cancelled, voided or denied, and pending, and
 * derives row colours and Portuguese wording for the screens. The status lists come from
 * TFuncoesNFCe and sat::TSat, so a change there alters the groups and the colours here. The
 * functions keep no state and can be called in any order.
 */
#include "pos/documents/status_documentos.h"

#include "pos/contingency/funcoes_nfce.h"
#include "pos/sat/pdv/tsat.h"

namespace tavil::pos {

namespace {

// Only the status is trimmed; the list entries must match it exactly. " 100 " is found as "100".
bool naLista(const QStringList &lista, const QString &status)
{
    return lista.contains(status.trimmed());
}

} // namespace

bool EhNFCeAutorizada(const QString &status)
{
    return naLista(TFuncoesNFCe::getStatusNFCe_Autorizada(), status);
}

bool EhNFCeCancelada(const QString &status)
{
    return naLista(TFuncoesNFCe::getStatusNFCe_Cancelada(), status);
}

bool EhNFCeInutilizadaDenegada(const QString &status)
{
    return naLista(TFuncoesNFCe::getStatusNFCe_InutilizadaDenegada(), status);
}

// Pending is whatever the three lists leave out, so an unknown status counts as pending until one
// of them includes it.
bool EhNFCePendente(const QString &status)
{
    return !EhNFCeAutorizada(status) && !EhNFCeInutilizadaDenegada(status) && !EhNFCeCancelada(status);
}

bool EhSATAutorizado(const QString &status)
{
    return naLista(sat::TSat::getStatusSAT_Autorizado(), status);
}

bool EhSATCancelado(const QString &status)
{
    return naLista(sat::TSat::getStatusSAT_Cancelado(), status);
}

bool EhSATInutilizadoDenegado(const QString &status)
{
    return naLista(sat::TSat::getStatusSAT_InutilizadoDenegado(), status);
}

// Same rule as for the NFC-e, against the SAT lists: an empty or unknown status is pending.
bool EhSATPendente(const QString &status)
{
    return !EhSATAutorizado(status) && !EhSATInutilizadoDenegado(status) && !EhSATCancelado(status);
}

QString NomeDocumento(const QString &modelo)
{
    if (modelo.trimmed() == QLatin1String("59"))
        return QStringLiteral("CFe SAT");
    if (modelo.trimmed() == QLatin1String("65"))
        return QStringLiteral("NFCe");
    return {};
}

// The flag changes only the CF-e: "nenhum" already carries the masculine form, so nothing is
// added, while the NFC-e takes "a" in both cases.
QString SufixoGenero(const QString &modelo, bool aposNenhum)
{
    if (modelo.trimmed() == QLatin1String("65"))
        return QStringLiteral("a");
    if (modelo.trimmed() == QLatin1String("59"))
        return aposNenhum ? QString() : QStringLiteral("o");
    return {};
}

// Receives no model, so it tries the NFC-e and the SAT lists for each group. This works while no
// code means different things in the two: "100" and "06000" are both green.
QColor CorLinhaVenda(const QString &status, bool contingencia, const QColor &corTexto)
{
    if (EhNFCeAutorizada(status) || EhSATAutorizado(status))
        return QColor(0, 128, 0);
    if (EhNFCeCancelada(status) || EhSATCancelado(status))
        return QColor(255, 0, 0);
    if (EhNFCeInutilizadaDenegada(status) || EhSATInutilizadoDenegado(status))
        return QColor(128, 128, 128);
    // Comes after the status groups, so contingency colours only the rows still pending; an
    // authorised sale issued in contingency stays green. $008691 is written blue, green, red: 91
    // hex is red 145, 86 hex is green 134, and blue is 0.
    if (contingencia)
        return QColor(145, 134, 0);
    return corTexto;
}

// Model "59" gets the SAT captions and hides the consult option. Any other model, an empty one
// included, gets the NFCe captions and keeps consultarVisivel at its default, true.
TLegendasPopup LegendasPopup(const QString &modelo)
{
    TLegendasPopup l;
    if (modelo.trimmed() == QLatin1String("59")) {
        l.enviar = QStringLiteral("Enviar CFe SAT");
        l.cancelar = QStringLiteral("Cancelar CFe SAT");
        l.inutilizar = QStringLiteral("Inutilizar CFe SAT não transmitido");
        l.imprimir = QStringLiteral("Imprimir CFe SAT");
        l.alterar = QStringLiteral("Alterar CFe SAT não transmitido");
        l.clonar = QStringLiteral("Clonar SAT");
        l.clonarTodosPendentes = QStringLiteral("Clonar todos os SATs Pendentes");
        l.consultarVisivel = false;
        return l;
    }
    l.enviar = QStringLiteral("Enviar NFCe");
    l.cancelar = QStringLiteral("Cancelar NFCe");
    l.inutilizar = QStringLiteral("Inutilizar NFCe");
    l.imprimir = QStringLiteral("Imprimir NFCe");
    l.alterar = QStringLiteral("Alterar NFCe não transmitida");
    l.clonar = QStringLiteral("Clonar NFCe");
    l.clonarTodosPendentes = QStringLiteral("Clonar todas as NFCes Pendentes");
    return l;
}

// One ending serves both participles: model "65" gives "NFCe clonada e não processada", model "59"
// gives "CFe SAT clonado e não processado".
QString MensagemClonadaNaoProcessada(const QString &modelo, const QString &legendaAlterar)
{
    const QString fim = SufixoGenero(modelo);
    QString alterar = legendaAlterar;
    // In a menu caption "&" marks the shortcut letter; it is removed so that "&Alterar NFCe" reads
    // "Alterar NFCe" in the message.
    alterar.remove(QLatin1Char('&'));
    return QStringLiteral("Opção não disponível para ") + NomeDocumento(modelo) + QStringLiteral(" clonad") +
           fim + QStringLiteral(" e não processad") + fim + QStringLiteral(".\n") +
           QStringLiteral("Use a opção \"") + alterar + QStringLiteral("\".");
}

} // namespace tavil::pos
