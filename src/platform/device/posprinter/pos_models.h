/*
 * Gives each printer family a class that turns requests for barcodes, QR codes, fonts, images,
 * drawers and logos into command bytes. The Comando methods return bytes for the printer class to
 * send, while LerStatus and LerInfo are called with the port open to ask the device. A family
 * overrides what differs from its base, so a change in TFscEscPosEpson or TFscEscBematech also
 * reaches the derived models that do not override that method. The free functions at the end serve
 * models of both branches.
 */
#pragma once

#include <memory>

#include "platform/device/posprinter/pos_printer_class.h"

namespace tavil::platform::posprinter {

// The model object of an ordinal (ppExterno is not created here).
std::unique_ptr<TFscPosPrinterClass> CriarModelo(TFscPosPrinterModelo modelo, TFscPosPrinter *owner);

// Epson ESC/POS: the base of most models.
class TFscEscPosEpson : public TFscPosPrinterClass
{
public:
    explicit TFscEscPosEpson(TFscPosPrinter *owner);
    QByteArray ComandoCodBarras(const QByteArray &tag, const QByteArray &codigo) override;
    QByteArray ComandoQrCode(const QByteArray &codigo) override;
    QByteArray ComandoPaginaCodigo(TFscPosPaginaCodigo pagina) override;
    // AbrirGaveta sends the result through ImprimirCmd, where an empty array means that no command
    // goes out.
    QByteArray ComandoGaveta(int numGaveta) override;
    QByteArray ComandoFonte(TFscPosTipoFonte tipoFonte, bool ligar) override;
    QByteArray ComandoConfiguraModoPagina() override;
    QByteArray ComandoPosicionaModoPagina(QPoint ponto) override;
    QByteArray ComandoCarregaCheque(bool lerCMC7, int segundosEspera) override;
    QByteArray ComandoEjetarCheque() override;
    // LerStatusImpressora clears the set before each attempt and tries again while stErroLeitura
    // is in it. The drawer flag is to be reported as read, because the caller applies
    // ConfigGaveta.SinalInvertido afterwards.
    void LerStatus(TFscPosPrinterStatus &status) override;
    // The returned text goes to the log and the caller, but TemGuilhotina and its siblings take
    // their values from InfoValue after this call, not from the text.
    QString LerInfo() override;
    QByteArray ComandoLerCMC7(int segundosEspera) override;
    QByteArray LeituraCheque() override;
    // Rows are padded to whole bytes: a width of 20 takes 3 bytes per row, so a height of 10 needs
    // 30 bytes of raster.
    QByteArray ComandoImprimirImagemRasterStr(const QByteArray &raster, int width, int height) override;
    QByteArray ComandoLogo() override;
    QByteArray ComandoGravarLogoRasterStr(const QByteArray &raster, int width, int height) override;
    QByteArray ComandoApagarLogo() override;
    // Virtual, so that a call from an inherited Epson method reaches the check of the derived
    // model, as in TFscEscCustomPos, TFscEscZJiang and TFscEscDatecs.
    virtual void VerificarKeyCodes();

    QByteArray ComandoEsperaSlip(int segundos);

protected:
    // The print-mode byte of the font set with the change applied; `extras` adds the italic (bit 6) and
    // font B (bit 0) of the models that compose them.
    QByteArray ComandoFonteComposto(TFscPosTipoFonte tipoFonte, bool ligar, bool italicoNoByte,
                                    bool fonteBNoByte);
    QByteArray QrCodeEpson(const QByteArray &codigo, bool primeiro);
    void LerStatusEpson(TFscPosPrinterStatus &status);
    // Maker, firmware and model by GS I (terminated by NUL); with `firmwarePrimeiro` the firmware is read
    // first and an empty answer ends the read (false).
    bool LerIdentificacao(bool firmwarePrimeiro);
    QByteArray ComandoImagemRaster(const QByteArray &raster, int width, int height);
    QByteArray ComandoLogoEpson();
};

// Stands beside the Epson class, not below it, so the protected Epson helpers cannot be used here.
class TFscEscBematech : public TFscPosPrinterClass
{
public:
    explicit TFscEscBematech(TFscPosPrinter *owner);
    QByteArray ComandoCodBarras(const QByteArray &tag, const QByteArray &codigo) override;
    QByteArray ComandoQrCode(const QByteArray &codigo) override;
    QByteArray ComandoPaginaCodigo(TFscPosPaginaCodigo pagina) override;
    QByteArray ComandoGaveta(int numGaveta) override;
    // EnviarStringDevice puts these bytes before the first data unless the data already contains
    // them. The result must therefore be the same on repeated calls, or Inicializar would send two
    // sequences. An empty result counts as already initialised.
    QByteArray ComandoInicializa() override;
    void LerStatus(TFscPosPrinterStatus &status) override;
    QString LerInfo() override;
    QByteArray ComandoImprimirImagemRasterStr(const QByteArray &raster, int width, int height) override;
    QByteArray ComandoLogo() override;
    QByteArray ComandoGravarLogoRasterStr(const QByteArray &raster, int width, int height) override;
    QByteArray ComandoApagarLogo() override;
    // Not virtual, so TFscEscElgin inherits this check without a way to replace it for calls made
    // in the Bematech methods.
    void VerificarKeyCodeBematech();
};

// Barcodes, code pages, initialisation, images and logos come unchanged from TFscEscBematech.
class TFscEscElgin : public TFscEscBematech
{
public:
    explicit TFscEscElgin(TFscPosPrinter *owner);
    QByteArray ComandoQrCode(const QByteArray &codigo) override;
    QByteArray ComandoGaveta(int numGaveta) override;
    void LerStatus(TFscPosPrinterStatus &status) override;
};

class TFscEscDaruma : public TFscPosPrinterClass
{
public:
    explicit TFscEscDaruma(TFscPosPrinter *owner);
    QByteArray ComandoCodBarras(const QByteArray &tag, const QByteArray &codigo) override;
    QByteArray ComandoQrCode(const QByteArray &codigo) override;
    QByteArray ComandoGaveta(int numGaveta) override;
    QByteArray ComandoInicializa() override;
    // Runs on every Ativar, right after the port opens and before the first print.
    void Configurar() override;
    void LerStatus(TFscPosPrinterStatus &status) override;
    QString LerInfo() override;
    QByteArray ComandoLogo() override;
    // Belongs to the model object, so the value is lost when SetModelo replaces the model.
    bool FConfigurado = false;

private:
    QByteArray ComandoConfiguracao(char digito) const;
    char m_digito = '1';
};

// Overrides nothing: what sets this model apart can only come from its constructor, and its
// methods are those of TFscPosPrinterClass, not of the Epson class.
class TFscEscEpsonP2 : public TFscPosPrinterClass
{
public:
    explicit TFscEscEpsonP2(TFscPosPrinter *owner);
};

// Storing and erasing logos stay with the Epson methods; only printing the logo is replaced.
class TFscEscDiebold : public TFscEscPosEpson
{
public:
    explicit TFscEscDiebold(TFscPosPrinter *owner);
    QByteArray ComandoCodBarras(const QByteArray &tag, const QByteArray &codigo) override;
    QByteArray ComandoQrCode(const QByteArray &codigo) override;
    QString LerInfo() override;
    QByteArray ComandoLogo() override;
};

// Replaces storing, erasing and raster printing, while ComandoLogo still comes from the Epson
// class. Changes there must keep both sides agreeing on the key codes.
class TFscEscCustomPos : public TFscEscPosEpson
{
public:
    explicit TFscEscCustomPos(TFscPosPrinter *owner);
    QByteArray ComandoFonte(TFscPosTipoFonte tipoFonte, bool ligar) override;
    QByteArray ComandoQrCode(const QByteArray &codigo) override;
    QByteArray ComandoConfiguraModoPagina() override;
    QString LerInfo() override;
    QByteArray ComandoGravarLogoRasterStr(const QByteArray &raster, int width, int height) override;
    QByteArray ComandoApagarLogo() override;
    QByteArray ComandoImprimirImagemRasterStr(const QByteArray &raster, int width, int height) override;
    void VerificarKeyCodes() override;
};

class TFscEscPosStar : public TFscEscPosEpson
{
public:
    explicit TFscEscPosStar(TFscPosPrinter *owner);
    QByteArray ComandoPaginaCodigo(TFscPosPaginaCodigo pagina) override;
    QByteArray ComandoGaveta(int numGaveta) override;
    void LerStatus(TFscPosPrinterStatus &status) override;
    QString LerInfo() override;
    QByteArray ComandoImprimirImagemRasterStr(const QByteArray &raster, int width, int height) override;
};

class TFscEscZJiang : public TFscEscPosEpson
{
public:
    explicit TFscEscZJiang(TFscPosPrinter *owner);
    QByteArray ComandoQrCode(const QByteArray &codigo) override;
    void VerificarKeyCodes() override;
};

// Takes all of its methods from the Epson class, so any change to those applies here directly.
class TFscEscGPrinter : public TFscEscPosEpson
{
public:
    explicit TFscEscGPrinter(TFscPosPrinter *owner);
};

class TFscEscDatecs : public TFscEscPosEpson
{
public:
    explicit TFscEscDatecs(TFscPosPrinter *owner);
    QByteArray ComandoQrCode(const QByteArray &codigo) override;
    QString LerInfo() override;
    void VerificarKeyCodes() override;
};

// Image and logo methods are all replaced, so edits to their Epson versions do not reach this
// model.
class TFscEscSunmi : public TFscEscPosEpson
{
public:
    explicit TFscEscSunmi(TFscPosPrinter *owner);
    QByteArray ComandoFonte(TFscPosTipoFonte tipoFonte, bool ligar) override;
    QByteArray ComandoQrCode(const QByteArray &codigo) override;
    QByteArray ComandoPaginaCodigo(TFscPosPaginaCodigo pagina) override;
    QString LerInfo() override;
    QByteArray ComandoImprimirImagemRasterStr(const QByteArray &raster, int width, int height) override;
    QByteArray ComandoLogo() override;
    QByteArray ComandoGravarLogoRasterStr(const QByteArray &raster, int width, int height) override;
    QByteArray ComandoApagarLogo() override;
};

// Shared by several models.
// The column form of an image: 24-dot bands of ESC * 33, LF after each band when asked.
QByteArray ComandoImagemPorColunas(TFscPosPrinterClass &m, const QByteArray &raster, int width, bool comLF);
// A free function because the barcode and image forms are needed on both sides of the hierarchy,
// which share only TFscPosPrinterClass.
QByteArray MontarCodBarrasEscPos(const TFscECFConfigBarras &cb, const QByteArray &tag,
                                 const QByteArray &codigo);
// The GS k form without the Code 128 subset code (Bematech, Elgin, Diebold).
QByteArray MontarCodBarrasSemSubtipo(const TFscECFConfigBarras &cb, const QByteArray &tag,
                                     const QByteArray &codigo);
QByteArray ComandoGravarLogoLegado(const QByteArray &raster, int width, int height, int key);
int KeyCodeNumerico(std::uint8_t keyCode);
bool bitSet(const QByteArray &b, int index, int bit);

} // namespace tavil::platform::posprinter
