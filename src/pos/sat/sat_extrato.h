#pragma once

#include <cstdint>

#include <QByteArray>
#include <QImage>
#include <QString>

#include "fiscal/danfe/dfe_report.h"
#include "platform/core/datetime.h"
#include "pos/sat/cfe.h"
#include "pos/sat/cfe_canc.h"

class QIODevice;

// The base of a CF-e SAT receipt linked to the SAT component: its options, the layout being printed,
// the documents taken from the component and the QR-code content of the receipt.
namespace tavil::pos::sat {

class TFscSAT;

enum class TFscSATExtratoFiltro : std::uint8_t { fiNenhum, fiPDF, fiHTML, fiSVG, fiPNG };
enum class TFscSATExtratoLayOut : std::uint8_t { lCompleto, lResumido, lCancelamento };

class TFscSATExtratoClass : public fiscal::TFscDFeReport
{
public:
    TFscSATExtratoClass();
    ~TFscSATExtratoClass() override;

    // The two-way link with the component's Extrato.
    TFscSAT *FscSAT() const { return m_fscSAT; }
    void setFscSAT(TFscSAT *sat);

    bool ImprimeQRCode = true;
    bool ImprimeMsgOlhoNoImposto = true;
    bool ImprimeCPFNaoInformado = true;
    const QImage &PictureLogo() const { return m_logo; }
    void setPictureLogo(const QImage &imagem) { m_logo = imagem; }
    TFscSATExtratoFiltro Filtro = TFscSATExtratoFiltro::fiNenhum;
    QString MsgAppQRCode;
    bool ImprimeEmUmaLinha = true;
    bool ImprimeDescAcrescItem = true;
    bool ImprimeCodigoEan = false;
    bool ImprimeQRCodeLateral = true;
    bool ImprimeLogoLateral = true;
    bool FormularioContinuo = true;

    TFscSATExtratoLayOut LayOut = TFscSATExtratoLayOut::lCompleto;
    const fscCFe::TCFe *CFe = nullptr;
    const fscCFeCanc::TCFeCanc *CFeCanc = nullptr;
    QIODevice *Stream = nullptr;

    // The documents to print, taken from the component when none is given; drawing them is the work of a
    // concrete receipt class.
    virtual void ImprimirExtrato(const fscCFe::TCFe *ACFe = nullptr);
    virtual void ImprimirExtratoResumido(const fscCFe::TCFe *ACFe = nullptr);
    virtual void ImprimirExtratoCancelamento(const fscCFe::TCFe *ACFe = nullptr,
                                             const fscCFeCanc::TCFeCanc *ACFeCanc = nullptr);
    virtual void ImprimirExtrato(QIODevice &AStream, const fscCFe::TCFe *ACFe = nullptr);
    virtual void ImprimirExtratoResumido(QIODevice &AStream, const fscCFe::TCFe *ACFe = nullptr);
    virtual void ImprimirExtratoCancelamento(QIODevice &AStream, const fscCFe::TCFe *ACFe = nullptr,
                                             const fscCFeCanc::TCFeCanc *ACFeCanc = nullptr);

    // The PDF folder of SAT receipts: the given folder + "/SAT".
    QString AplicarSeparadorPathPDF(const QString &caminho) const override;

    // key|yyyyMMddHHmmss|value with two decimals and "."|CNPJ or CPF trimmed|signature
    static QString CalcularConteudoQRCode(const QString &ID, platform::TDateTime dEmi_hEmi, double Valor,
                                          const QString &CNPJCPF, const QString &assinaturaQRCODE);

protected:
    void SetDadosCFe(const fscCFe::TCFe *ACFe);
    void SetDadosCFeCanc(const fscCFeCanc::TCFeCanc *ACFeCanc);

private:
    TFscSAT *m_fscSAT = nullptr;
    QImage m_logo;
};

} // namespace tavil::pos::sat
