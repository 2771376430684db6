#include "platform/device/scale/scale_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace tavil::platform::device::balanca {

QByteArray Copia(const QByteArray &s, int index, int count)
{
    if (index < 1)
        index = 1;
    if (count <= 0 || index > s.size())
        return QByteArray();
    return s.mid(index - 1, count);
}

QByteArray CopiaDe(const QByteArray &s, int index)
{
    return Copia(s, index, int(s.size()));
}

int Posicao(const QByteArray &sub, const QByteArray &s, int from)
{
    if (from < 1)
        from = 1;
    const qsizetype at = s.indexOf(sub, from - 1);
    return at < 0 ? 0 : int(at) + 1;
}

int Posicao(char c, const QByteArray &s, int from)
{
    return Posicao(QByteArray(1, c), s, from);
}

int UltimaPosicao(const QByteArray &sub, const QByteArray &s)
{
    const qsizetype at = s.lastIndexOf(sub);
    return at < 0 ? 0 : int(at) + 1;
}

int UltimaPosicao(char c, const QByteArray &s)
{
    return UltimaPosicao(QByteArray(1, c), s);
}

char Caractere(const QByteArray &s, int pos)
{
    return pos >= 1 && pos <= s.size() ? s.at(pos - 1) : '\0';
}

namespace {

bool branco(char c)
{
    return static_cast<unsigned char>(c) <= 0x20;
}

} // namespace

QByteArray Apara(const QByteArray &s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && branco(s.at(a)))
        ++a;
    while (b > a && branco(s.at(b - 1)))
        --b;
    return s.mid(a, b - a);
}

QByteArray AparaDireita(const QByteArray &s)
{
    qsizetype b = s.size();
    while (b > 0 && branco(s.at(b - 1)))
        --b;
    return s.left(b);
}

QByteArray Normaliza(const QByteArray &s)
{
    QByteArray out = s;
    out.replace(',', '.');
    return out;
}

bool LeDecimalCom(const QByteArray &s, char separador, double &valor)
{
    const QByteArray t = Apara(s);
    qsizetype i = 0;
    std::string numero;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        numero += t[i++];
    int digitos = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        numero += t[i++];
        ++digitos;
    }
    if (i < t.size() && t[i] == separador) {
        numero += '.';
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            numero += t[i++];
            ++digitos;
        }
    }
    if (digitos == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        numero += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            numero += t[i++];
        int exp = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            numero += t[i++];
            ++exp;
        }
        if (exp == 0)
            return false;
    }
    if (i != t.size())
        return false;
    const double v = std::strtod(numero.c_str(), nullptr);
    if (!std::isfinite(v))
        return false;
    valor = v;
    return true;
}

bool LeDecimal(const QByteArray &s, double &valor)
{
    return LeDecimalCom(s, '.', valor);
}

bool LeInteiro(const QByteArray &s, double &valor)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negativo = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negativo = s[i++] == '-';
    if (i == s.size() || s.size() - i > 18)
        return false;
    long long n = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        n = n * 10 + (s[i] - '0');
    }
    valor = double(negativo ? -n : n);
    return true;
}

bool LeNumero(const QByteArray &normalizado, double divisor, double &valor)
{
    if (normalizado.contains('.'))
        return LeDecimal(normalizado, valor);
    double inteiro = 0;
    if (!LeInteiro(normalizado, inteiro))
        return false;
    valor = inteiro / divisor;
    return true;
}

double LetraStatus(const QByteArray &texto, double outro)
{
    switch (Caractere(Apara(texto), 1)) {
    case 'I':
        return -1;
    case 'N':
        return -2;
    case 'S':
        return -10;
    default:
        return outro;
    }
}

// "up to 10 characters: integer/1000; longer: its first 6 characters decimal, divided by 1000"
bool LeCurtoOuLongo(const QByteArray &texto, double &valor)
{
    if (texto.size() <= 10)
        return LeNumero(Normaliza(texto), 1000, valor);
    if (!LeDecimal(Normaliza(Copia(texto, 1, 6)), valor))
        return false;
    valor /= 1000;
    return true;
}

// The text between the first STX and the first `fim` after it (or the end); from the start without STX.
QByteArray EntreStxE(const QByteArray &resposta, char fim)
{
    const int stx = Posicao(STX, resposta);
    const int f = Posicao(fim, resposta, stx + 1);
    return f > 0 ? Copia(resposta, stx + 1, f - stx - 1) : CopiaDe(resposta, stx + 1);
}

// The text from the first STX (included) up to the next CR (or the end).
QByteArray QuadroAteCR(const QByteArray &resposta)
{
    const int inicio = std::max(Posicao(STX, resposta), 1);
    const int cr = Posicao(CR, resposta, inicio + 1);
    return cr > 0 ? Copia(resposta, inicio, cr - inicio) : CopiaDe(resposta, inicio);
}

double ComStatus(const QByteArray &texto, double divisor, double outro)
{
    double valor = 0;
    if (LeNumero(Normaliza(texto), divisor, valor))
        return valor;
    return LetraStatus(texto, outro);
}

double DecimalComStatus(const QByteArray &texto, double outro)
{
    double valor = 0;
    if (LeDecimal(Normaliza(texto), valor))
        return valor;
    return LetraStatus(texto, outro);
}

double DecimalOuZero(const QByteArray &texto)
{
    double valor = 0;
    return LeDecimal(Normaliza(texto), valor) ? valor : 0;
}

double ComStatusIN(const QByteArray &texto, double divisor)
{
    double valor = 0;
    if (LeNumero(Normaliza(texto), divisor, valor))
        return valor;
    const char c = Caractere(Apara(texto), 1);
    return c == 'I' ? -1 : c == 'N' ? -2 : 0;
}

} // namespace tavil::platform::device::balanca
