/*
 * Defines the vocabulary the receipt-printer code shares: enumerations for models, fonts, cuts and
 * status, a small bit set over them, the exception type and the settings structures. The sets
 * place each enumerator at the bit of its ordinal, so the order of an enumeration is part of its
 * meaning. The settings are plain values that the tag translator changes while it decodes text,
 * and only the QR code ones limit what they accept.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>

#include <QString>

namespace tavil::platform::posprinter {

// The printer models, by the ordinal the settings store.
enum class TFscPosPrinterModelo {
    // Add new models without moving existing ones: a model inserted above ppEscDaruma would change
    // its 3 to 4, and a stored 3 would then select another printer.
    ppTexto,
    ppEscPosEpson,
    ppEscBematech,
    ppEscDaruma,
    ppEscVox,
    ppEscDiebold,
    ppEscEpsonP2,
    ppCustomPos,
    ppEscPosStar,
    ppEscZJiang,
    ppEscGPrinter,
    ppEscDatecs,
    ppEscSunmi,
    ppExterno
};
QString ModeloNome(TFscPosPrinterModelo modelo); // "ppEscPosEpson", ...

enum class TFscPosTipoFonte {
    ftNormal,
    ftCondensado,
    ftExpandido,
    ftNegrito,
    ftSublinhado,
    ftInvertido,
    ftItalico,
    ftFonteB,
    ftAlturaDupla
};
enum class TFscPosTipoAlinhamento { alEsquerda, alCentro, alDireita };
enum class TFscPosPaginaCodigo { pcNone, pc437, pc850, pc852, pc860, pcUTF8, pc1252 };
// The content of "<mp_direcao>" is converted directly to this type, so the order must match the
// tag's numbers 0 to 3.
enum class TFscPosDirecao {
    dirEsquerdaParaDireita,
    dirTopoParaBaixo,
    dirDireitaParaEsquerda,
    dirBaixoParaTopo
};
enum class TFscPosTipoCorte { ctTotal, ctParcial };
enum class TFscPosTipoStatus {
    stErro,
    stApenasEscrita,
    stPoucoPapel,
    stSemPapel,
    stGavetaAberta,
    stImprimindo,
    stOffLine,
    stTampaAberta,
    stErroLeitura,
    stSlip,
    stMICR,
    stAguardandoSlip,
    stTOF,
    stBOF
};
QString StatusNome(TFscPosTipoStatus status); // "stGavetaAberta", ...
// Number of enumerators above, stErro (0) to stBOF (13); change it together with the enumeration.
constexpr int kStatusCount = 14;

// A set of enumeration values, bit n = value n.
template <typename E> class FscSet
{
public:
    constexpr FscSet() = default;
    constexpr FscSet(std::initializer_list<E> values)
    {
        for (E v : values)
            m_bits |= bit(v);
    }
    // Takes the bits unchecked, including ones that match no enumerator, and is the inverse of
    // bits().
    static constexpr FscSet fromBits(std::uint32_t bits)
    {
        FscSet s;
        s.m_bits = bits;
        return s;
    }
    constexpr bool has(E v) const { return (m_bits & bit(v)) != 0; }
    constexpr void insert(E v) { m_bits |= bit(v); }
    constexpr void erase(E v) { m_bits &= ~bit(v); }
    constexpr void set(E v, bool on) { on ? insert(v) : erase(v); }
    constexpr void toggle(E v) { m_bits ^= bit(v); }
    constexpr void clear() { m_bits = 0; }
    constexpr bool empty() const { return m_bits == 0; }
    constexpr std::uint32_t bits() const { return m_bits; }
    constexpr bool operator==(const FscSet &) const = default;

private:
    // Ordinals must stay within 0 to 31, since a shift by 32 or more is undefined. As an example,
    // ftNegrito (3) and ftSublinhado (4) together give 8 + 16 = 24.
    static constexpr std::uint32_t bit(E v) { return std::uint32_t(1) << int(v); }
    std::uint32_t m_bits = 0;
};

using TFscPosFonte = FscSet<TFscPosTipoFonte>;
using TFscPosPrinterStatus = FscSet<TFscPosTipoStatus>;

// The component's and its models' failures (Portuguese message).
class EPosPrinterException : public std::runtime_error
{
public:
    // The text is kept twice: what() carries it as UTF-8 for generic handlers, and message()
    // returns the QString without a conversion.
    explicit EPosPrinterException(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

struct TFscConfigQRCode
{
    int Tipo() const { return m_tipo; }
    int LarguraModulo() const { return m_largura; }
    int ErrorLevel() const { return m_error; }
    // The setters limit instead of rejecting: a type of 0 becomes 1 and a type of 7 becomes 2. The
    // private fields ensure that no value skips this.
    void SetTipo(int v) { m_tipo = v < 1 ? 1 : v > 2 ? 2 : v; }
    void SetLarguraModulo(int v) { m_largura = v < 1 ? 1 : v > 16 ? 16 : v; }
    void SetErrorLevel(int v) { m_error = v < 0 ? 0 : v > 3 ? 3 : v; }

private:
    int m_tipo = 2;
    int m_largura = 4;
    int m_error = 0;
};

struct TFscConfigLogo
{
    std::uint8_t FatorX = 1;
    std::uint8_t FatorY = 1;
    // Opposite in sense to "<logo_imprimir>", where 1 means print and clears this flag.
    bool IgnorarLogo = false;
    std::uint8_t KeyCode1 = 32;
    std::uint8_t KeyCode2 = 32;
};

struct TFscConfigGaveta
{
    bool SinalInvertido = false;
    std::uint8_t TempoOFF = 200;
    std::uint8_t TempoON = 50;
};

struct TFscConfigModoPagina
{
    TFscPosDirecao Direcao = TFscPosDirecao::dirEsquerdaParaDireita;
    std::uint8_t EspacoEntreLinhas = 0;
    int Largura = 0;
    int Altura = 0;
    int Esquerda = 0;
    int Topo = 0;
};

struct TFscECFConfigBarras
{
    bool MostrarCodigo = false;
    int Altura = 0;
    int LarguraLinha = 0;
    int Margem = 0;
};

} // namespace tavil::platform::posprinter
