#pragma once

#include <memory>

#include <QString>
#include <QStringList>

#include "backoffice/finance/boleto/engine/banco_class.h"
#include "backoffice/finance/boleto/engine/boleto_enums.h"

// The boleto component's bank: the collection type and the one layout object it selects. Its properties
// read and write the layout's settings; its operations forward to the layout.
namespace tavil::backoffice::boleto {

class TFscBoleto;

// Makes the layout object of a collection type, with the dispatcher as its owner.
using TFabricaLayoutBanco = std::unique_ptr<TFscBancoClass> (*)(TFscBanco *dono);
// Registers the layout class of a collection type (a bank layout's target calls it once at start-up);
// a type without one gets the base class. An empty factory removes the registration.
void RegistraLayoutBanco(TFscTipoCobranca tipo, TFabricaLayoutBanco fabrica);

class TFscBanco
{
public:
    explicit TFscBanco(TFscBoleto *AOwner);
    ~TFscBanco();
    TFscBanco(const TFscBanco &) = delete;
    TFscBanco &operator=(const TFscBanco &) = delete;

    TFscBoleto *FscBoleto() const { return fFscBoleto; }
    TFscBancoClass &BancoClass() const { return *fBancoClass; }

    // Read-only settings of the layout (writing them is ignored).
    int Numero() const { return fBancoClass->fpNumero; }
    int Digito() const { return fBancoClass->fpDigito; }
    QString Nome() const { return fBancoClass->fpNome; }
    int NumeroCorrespondente() const { return fBancoClass->fpNumeroCorrespondente; }
    int TamanhoAgencia() const { return fBancoClass->fpTamanhoAgencia; }
    int TamanhoCarteira() const { return fBancoClass->fpTamanhoCarteira; }
    int TamanhoConta() const { return fBancoClass->fpTamanhoConta; }
    int TamanhoNumeroDocumento() const { return fBancoClass->fpTamanhoNumeroDocumento; }
    QString CodigosMoraAceitos() const { return fBancoClass->fpCodigosMoraAceitos; }
    QString CodigosGeracaoAceitos() const { return fBancoClass->fpCodigosGeracaoAceitos; }

    // Settings the caller may write (a change of collection type discards them).
    int TamanhoMaximoNossoNum() const { return fBancoClass->fpTamanhoMaximoNossoNum; }
    void SetTamanhoMaximoNossoNum(int valor) { fBancoClass->fpTamanhoMaximoNossoNum = valor; }
    int LayoutVersaoArquivo() const { return fBancoClass->fpLayoutVersaoArquivo; }
    void SetLayoutVersaoArquivo(int valor) { fBancoClass->fpLayoutVersaoArquivo = valor; }
    int LayoutVersaoLote() const { return fBancoClass->fpLayoutVersaoLote; }
    void SetLayoutVersaoLote(int valor) { fBancoClass->fpLayoutVersaoLote = valor; }
    int CasasDecimaisMoraJuros() const { return fBancoClass->fpCasasDecimaisMoraJuros; }
    void SetCasasDecimaisMoraJuros(int valor) { fBancoClass->fpCasasDecimaisMoraJuros = valor; }
    QString DensidadeGravacao() const { return fBancoClass->fpDensidadeGravacao; }
    void SetDensidadeGravacao(const QString &valor) { fBancoClass->fpDensidadeGravacao = valor; }
    QStringList OrientacoesBanco() const { return fBancoClass->fpOrientacoesBanco; }
    void SetOrientacoesBanco(const QStringList &linhas) { fBancoClass->fpOrientacoesBanco = linhas; }
    QString CIP() const { return FCIP; }
    void SetCIP(const QString &valor) { FCIP = valor; }

    TFscTipoCobranca TipoCobranca() const { return fTipoCobranca; }
    void SetTipoCobranca(TFscTipoCobranca valor);

    // The payment place: asked of the layout once and kept; a written text is kept without trailing blanks.
    QString LocalPagamento();
    void SetLocalPagamento(const QString &valor);

    // Forwarded to the layout.
    QString CalcularDigitoVerificador(const TFscTitulo &titulo)
    {
        return fBancoClass->CalcularDigitoVerificador(titulo);
    }
    int CalcularTamMaximoNossoNumero(const QString &carteira, const QString &nossoNumero,
                                     const QString &convenio) const
    {
        return fBancoClass->CalcularTamMaximoNossoNumero(carteira, nossoNumero, convenio);
    }
    QString MontarCampoNossoNumero(const TFscTitulo &titulo) const
    {
        return fBancoClass->MontarCampoNossoNumero(titulo);
    }
    void GerarRegistroHeader400(int numeroRemessa, QStringList &remessa)
    {
        fBancoClass->GerarRegistroHeader400(numeroRemessa, remessa);
    }
    QString GerarRegistroHeader240(int numeroRemessa)
    {
        return fBancoClass->GerarRegistroHeader240(numeroRemessa);
    }
    void GerarRegistroTransacao400(TFscTitulo &titulo, QStringList &remessa)
    {
        fBancoClass->GerarRegistroTransacao400(titulo, remessa);
    }
    QString GerarRegistroTransacao240(TFscTitulo &titulo)
    {
        return fBancoClass->GerarRegistroTransacao240(titulo);
    }
    void GerarRegistroTrailler400(QStringList &remessa) { fBancoClass->GerarRegistroTrailler400(remessa); }
    QString GerarRegistroTrailler240(int entradas) { return fBancoClass->GerarRegistroTrailler240(entradas); }
    QString CalcularNomeArquivoRemessa() { return fBancoClass->CalcularNomeArquivoRemessa(); }

private:
    TFscBoleto *fFscBoleto;
    int fNumeroBanco = 0;
    TFscTipoCobranca fTipoCobranca = TFscTipoCobranca::cobNenhum;
    std::unique_ptr<TFscBancoClass> fBancoClass;
    QString fLocalPagamento;
    QString FCIP;
};

} // namespace tavil::backoffice::boleto
