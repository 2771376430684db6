/*
 * Links a receipt to its SAT component, settles which documents and layout it prints, and builds
 * the text of its QR code. The print methods first settle the documents, taking the component's
 * own CFe and CFeCanc when none are given, and then set the layout; nothing is drawn here. The
 * documents are held by plain pointer, so they must outlive the printing.
 */
#include "pos/sat/sat_extrato.h"

#include <stdexcept>

#include "pos/sat/sat.h"

namespace tavil::pos::sat {

TFscSATExtratoClass::TFscSATExtratoClass() = default;

TFscSATExtratoClass::~TFscSATExtratoClass()
{
    setFscSAT(nullptr);
}

void TFscSATExtratoClass::setFscSAT(TFscSAT *sat)
{
    if (sat == m_fscSAT)
        return;
    // The own pointer is cleared before the old component is told, so a call back into this method
    // with null finds nothing left to undo.
    TFscSAT *anterior = m_fscSAT;
    m_fscSAT = nullptr;
    if (anterior && anterior->Extrato() == this)
        anterior->setExtrato(nullptr);
    m_fscSAT = sat;
    // Testing the other side first ends the mutual calls once both ends point at each other.
    if (sat && sat->Extrato() != this)
        sat->setExtrato(this);
}

void TFscSATExtratoClass::SetDadosCFe(const fscCFe::TCFe *ACFe)
{
    if (!ACFe) {
        if (!m_fscSAT)
            throw std::runtime_error("Componente FscSAT não atribuído");
        ACFe = &m_fscSAT->CFe;
    }
    CFe = ACFe;
    // Only an empty message is filled in, so a text chosen beforehand is kept.
    if (MsgAppQRCode.isEmpty()) {
        MsgAppQRCode =
            ACFe->ide.cUF == 35
                ? QStringLiteral("Consulte o QR Code pelo aplicativo  \"De olho na nota\", disponível na "
                                 "AppStore (Apple) e PlayStore (Android)")
                : QStringLiteral("Consulte o QR Code pelo aplicativo  \"Sua Nota Tem Valor\", disponível "
                                 "na AppStore (Apple) e PlayStore (Android)");
    }
}

void TFscSATExtratoClass::SetDadosCFeCanc(const fscCFeCanc::TCFeCanc *ACFeCanc)
{
    if (!ACFeCanc) {
        if (!m_fscSAT)
            throw std::runtime_error("Componente FscSAT não atribuído");
        ACFeCanc = &m_fscSAT->CFeCanc;
    }
    CFeCanc = ACFeCanc;
}

void TFscSATExtratoClass::ImprimirExtrato(const fscCFe::TCFe *ACFe)
{
    SetDadosCFe(ACFe);
    LayOut = TFscSATExtratoLayOut::lCompleto;
}

void TFscSATExtratoClass::ImprimirExtratoResumido(const fscCFe::TCFe *ACFe)
{
    SetDadosCFe(ACFe);
    LayOut = TFscSATExtratoLayOut::lResumido;
}

void TFscSATExtratoClass::ImprimirExtratoCancelamento(const fscCFe::TCFe *ACFe,
                                                      const fscCFeCanc::TCFeCanc *ACFeCanc)
{
    SetDadosCFe(ACFe);
    SetDadosCFeCanc(ACFeCanc);
    LayOut = TFscSATExtratoLayOut::lCancelamento;
}

void TFscSATExtratoClass::ImprimirExtrato(QIODevice &AStream, const fscCFe::TCFe *ACFe)
{
    Stream = &AStream;
    // The qualified name bypasses virtual dispatch: an override of the plain form in a derived
    // class is not reached from here.
    TFscSATExtratoClass::ImprimirExtrato(ACFe);
}

void TFscSATExtratoClass::ImprimirExtratoResumido(QIODevice &AStream, const fscCFe::TCFe *ACFe)
{
    Stream = &AStream;
    TFscSATExtratoClass::ImprimirExtratoResumido(ACFe);
}

void TFscSATExtratoClass::ImprimirExtratoCancelamento(QIODevice &AStream, const fscCFe::TCFe *ACFe,
                                                      const fscCFeCanc::TCFeCanc *ACFeCanc)
{
    Stream = &AStream;
    TFscSATExtratoClass::ImprimirExtratoCancelamento(ACFe, ACFeCanc);
}

QString TFscSATExtratoClass::AplicarSeparadorPathPDF(const QString &caminho) const
{
    QString p = caminho;
    // "/pdf" and "/pdf/" both give "/pdf/SAT"; an empty folder gives the relative path "SAT".
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p + QStringLiteral("SAT");
}

QString TFscSATExtratoClass::CalcularConteudoQRCode(const QString &ID, platform::TDateTime dEmi_hEmi,
                                                    double Valor, const QString &CNPJCPF,
                                                    const QString &assinaturaQRCODE)
{
    // QString::number ignores the locale, so 12.5 is written "12.50" on every machine.
    return ID + QLatin1Char('|') + dEmi_hEmi.toDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) +
           QLatin1Char('|') + QString::number(Valor, 'f', 2) + QLatin1Char('|') + CNPJCPF.trimmed() +
           QLatin1Char('|') + assinaturaQRCODE;
}

} // namespace tavil::pos::sat
