/*
 * Builds, checks, formats and takes apart the 44-digit access key. Building joins fixed-width
 * decimal fields into a 43-digit body and appends the modulo 11 digit; validation recomputes that
 * digit before it looks at the state, the date and the issuer. The extractors read fixed
 * positions, and the model at positions 21 and 22 decides how the digits after it are divided. The
 * numeric code is drawn at random and redrawn until CodigoNumericoPermitido accepts it.
 */
#include "fiscal/dfe/access_key.h"

#include <cstdint>
#include <stdexcept>

#include <openssl/rand.h>

#include "fiscal/dfe/field_validators.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::fiscal {

namespace {

// Decimal, padded on the left with zeros to `largura` or cut to its first digits when longer.
QString fixo(long long v, int largura)
{
    return QString::number(v).rightJustified(largura, QLatin1Char('0'), true);
}

// Whole number of the characters from position `de` (from 1), 0 when they are not a number.
int parte(const QString &s, int de, int tamanho)
{
    // A 0 can therefore mean a field of zeros, a key too short for the position or text that is
    // not a number.
    bool ok = false;
    const int v = s.mid(de - 1, tamanho).toInt(&ok);
    return ok ? v : 0;
}

std::uint64_t aleatorio()
{
    std::uint64_t v = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char *>(&v), sizeof v) != 1)
        throw std::runtime_error("cryptographic random source unavailable");
    return v;
}

// Uniform in [0, limite) by rejection.
std::uint64_t uniforme(std::uint64_t limite)
{
    // Values from teto up are drawn again, because they would favour the low remainders. For
    // limite 10, UINT64_MAX ends in 5, so teto drops those last five values and every remainder is
    // equally likely. A limite of 0 would divide by zero.
    const std::uint64_t teto = UINT64_MAX - UINT64_MAX % limite;
    for (;;) {
        const std::uint64_t v = aleatorio();
        if (v < teto)
            return v % limite;
    }
}

bool proibido(int codigo, int tamanho)
{
    // Other lengths have no forbidden patterns; for them only the document number is excluded.
    if (tamanho != 7 && tamanho != 8)
        return false;
    const QString c = fixo(codigo, tamanho);
    // Repeated digits (00000000 ... 99999999) and the ascending runs that start at any digit.
    if (c.count(c.at(0)) == c.size())
        return true;
    // Long enough for the last start: with 8 digits, inicio 8 gives 90123456 and inicio 9 gives
    // 01234567.
    const QString sequencia = QStringLiteral("1234567890123456789");
    for (int inicio = 0; inicio < 10; ++inicio) {
        if (c == sequencia.mid(inicio, tamanho))
            return true;
    }
    return false;
}

} // namespace

bool CodigoNumericoPermitido(int codigo, int numeroDocumento, int tamanho)
{
    return codigo != numeroDocumento && !proibido(codigo, tamanho);
}

int GeraCodigoNumerico(int numeroDocumento, int tamanho)
{
    // Nine digits is the most that fits an int, since the largest draw is then 999999998.
    if (tamanho < 1 || tamanho > 9)
        throw std::invalid_argument("numeric code length out of range");
    std::uint64_t limite = 1;
    for (int i = 0; i < tamanho; ++i)
        limite *= 10;
    limite -= 1; // up to but excluding 99...9, which is forbidden anyway
    for (;;) {
        const int codigo = int(uniforme(limite));
        if (CodigoNumericoPermitido(codigo, numeroDocumento, tamanho))
            return codigo;
    }
}

QString MontaChaveAcesso(int codigoUF, platform::TDateTime dataEmissao, const QString &cnpjCpf, int modelo,
                         int serie, int numero, int tipoEmissao, int codigoNumerico, int digitoExtra)
{
    // The order matters: a negative code becomes 0 here and is kept, while a code passed as 0 is
    // replaced by a drawn one.
    if (codigoNumerico < 0)
        codigoNumerico = 0;
    else if (codigoNumerico == 0)
        codigoNumerico = GeraCodigoNumerico(numero, 8);
    const QDate d = dataEmissao.date();
    // An 11-digit CPF gets three leading zeros, which ExtraiCNPJCPFChave skips again.
    QString corpo = fixo(codigoUF, 2) + fixo(d.year() % 100, 2) + fixo(d.month(), 2) +
                    shared::ApenasNumeros(cnpjCpf).rightJustified(14, QLatin1Char('0'), true) +
                    fixo(modelo, 2) + fixo(serie, 3) + fixo(numero, 9) + fixo(tipoEmissao, 1);
    // Both forms add eight digits, which brings the body to the 43 that CalculaDigitoChave
    // expects: 2+2+2+14+2+3+9+1+8.
    if (digitoExtra == -1)
        corpo += fixo(codigoNumerico, 8);
    else
        corpo += fixo(digitoExtra, 1) + fixo(codigoNumerico, 7);
    int dv = 0;
    CalculaDigitoChave(corpo, dv);
    return corpo + QString::number(dv);
}

bool CalculaDigitoChave(const QString &corpo, int &digito)
{
    static const char pesos[] = "4329876543298765432987654329876543298765432";
    const QString d = shared::ApenasNumeros(corpo);
    digito = 0;
    // A short body leaves digito at 0. A longer one still gets a digit, from its first 43 digits,
    // but the return value is false.
    if (d.size() < 43)
        return false;
    int soma = 0;
    for (int i = 0; i < 43; ++i)
        soma += d.at(i).digitValue() * (pesos[i] - '0');
    // Remainders 0 and 1 give 0, so the result stays a single digit. A body of 42 zeros and a
    // final 1 sums to 2, leaves remainder 2 and gives digit 9.
    const int r = soma % 11;
    digito = r < 2 ? 0 : 11 - r;
    return d.size() == 43;
}

bool ChaveAcessoValida(const QString &chave)
{
    const QString d = shared::ApenasNumeros(chave);
    if (d.size() != 44)
        return false;
    int dv = 0;
    if (!CalculaDigitoChave(d.left(43), dv) || dv != d.at(43).digitValue())
        return false;
    if (!CodigoUFValido(d.left(2).toInt()) || !AnoMesValido(d.mid(2, 4)))
        return false;
    // Passes the stripped digits, since ExtraiCNPJCPFChave reads fixed offsets in the text as
    // given. The length of the result, 11 or 14, then selects the validator.
    const QString emitente = ExtraiCNPJCPFChave(d);
    return emitente.size() == 11 ? CPFValido(emitente) : CNPJValido(emitente);
}

QString FormataChaveAcesso(const QString &chave)
{
    const QString d = shared::ApenasNumeros(chave);
    QStringList grupos;
    for (qsizetype i = 0; i < d.size(); i += 4)
        grupos << d.mid(i, 4);
    return grupos.join(QLatin1Char(' ')).trimmed();
}

QString FormataNumeroNF(const QString &numero)
{
    // "1234567" becomes "001.234.567"; a text longer than nine characters keeps its first nine.
    const QString n = numero.trimmed().rightJustified(9, QLatin1Char('0'), true);
    return n.left(3) + QLatin1Char('.') + n.mid(3, 3) + QLatin1Char('.') + n.mid(6, 3);
}

int ExtraiCodigoUFChave(const QString &chave)
{
    return parte(shared::ApenasNumeros(chave), 1, 2);
}

QString ExtraiModeloChave(const QString &chave)
{
    return chave.mid(20, 2);
}

int ExtraiSerieChave(const QString &chave)
{
    const QString d = shared::ApenasNumeros(chave);
    // Model 59 has a 9-digit series at 23, a 6-digit number at 32 and a 6-digit code at 38; the
    // other models have 3 digits at 23, 9 at 26 and the emission type at 35.
    return ExtraiModeloChave(chave) == QLatin1String("59") ? parte(d, 23, 9) : parte(d, 23, 3);
}

int ExtraiNumeroChave(const QString &chave)
{
    const QString d = shared::ApenasNumeros(chave);
    return ExtraiModeloChave(chave) == QLatin1String("59") ? parte(d, 32, 6) : parte(d, 26, 9);
}

int ExtraiTipoEmissaoChave(const QString &chave)
{
    return ExtraiModeloChave(chave) == QLatin1String("59") ? 0 : parte(shared::ApenasNumeros(chave), 35, 1);
}

int ExtraiCodigoNumericoChave(const QString &chave)
{
    const QString d = shared::ApenasNumeros(chave);
    const QString modelo = ExtraiModeloChave(chave);
    if (modelo == QLatin1String("59"))
        return parte(d, 38, 6);
    // In these models position 36 holds the extra digit that MontaChaveAcesso writes for
    // digitoExtra, so the code starts one later and has 7 digits.
    if (modelo == QLatin1String("62") || modelo == QLatin1String("66") || modelo == QLatin1String("99"))
        return parte(d, 37, 7);
    return parte(d, 36, 8);
}

int ExtraiDigitoChave(const QString &chave)
{
    const QString d = shared::ApenasNumeros(chave);
    return d.isEmpty() ? 0 : d.back().digitValue();
}

QString ExtraiCNPJCPFChave(const QString &chave)
{
    const QString modelo = ExtraiModeloChave(chave);
    const int serie = parte(chave, 23, 3);
    const int tipoEmissao = parte(chave, 35, 1);
    bool cpf = false;
    if (modelo == QLatin1String("55") || modelo == QLatin1String("65")) {
        // With emission type 3 the series is not consulted; the fifth digit of the document
        // number, at offset 29, tells a CPF from a CNPJ.
        cpf = tipoEmissao == 3 ? chave.mid(29, 1) == QLatin1String("2") : (serie >= 910 && serie <= 969);
    } else if (modelo == QLatin1String("57")) {
        cpf = tipoEmissao == 3;
    } else if (modelo == QLatin1String("58")) {
        cpf = serie >= 920 && serie <= 969;
    } else {
        // Every other model: the issuer is taken from the key's digits.
        return shared::ApenasNumeros(chave).mid(6, 14);
    }
    // The issuer field starts at offset 6; a CPF starts at 9, after its three padding zeros.
    return cpf ? chave.mid(9, 11) : chave.mid(6, 14);
}

} // namespace tavil::fiscal
