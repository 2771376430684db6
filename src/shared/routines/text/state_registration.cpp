#include "shared/routines/text/state_registration.h"

#include <initializer_list>

#include "shared/routines/text/check_digits.h"
#include "shared/routines/text/text_layout.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::shared {

namespace {

const QString &ListaUfs()
{
    static const QString lista =
        QStringLiteral("AC,AL,AM,AP,BA,CE,DF,ES,GO,MA,MG,MS,MT,PA,PB,PE,PI,PR,RJ,RN,RO,"
                       "RR,RS,SC,SE,SP,TO");
    return lista;
}

QString NormalizaUf(const QString &uf)
{
    return MaiusculasAscii(TiraEspacos(uf));
}

// A containment test on the list, as the registration forms have always done it.
bool UfNaLista(const QString &uf)
{
    return !uf.isEmpty() && ListaUfs().contains(uf);
}

// The old forms become the current ones: Tocantins drops its two-digit type code and an old nine-digit
// Rondônia number (municipality code first) becomes the 14-digit form.
QString NormalizaDigitos(const QString &digitos, const QString &uf)
{
    if (uf == QLatin1String("TO") && digitos.size() == 11) {
        const QString tipo = digitos.mid(2, 2);
        if (tipo == QLatin1String("01") || tipo == QLatin1String("02") || tipo == QLatin1String("03") ||
            tipo == QLatin1String("99"))
            return digitos.left(2) + digitos.mid(4);
    }
    if (uf == QLatin1String("RO") && digitos.size() == 9)
        return ReplicaTexto(QStringLiteral("0"), 8) + digitos.mid(3);
    return digitos;
}

bool TamanhoValido(const QString &uf, qsizetype n)
{
    if (uf == QLatin1String("MT"))
        return n > 8;
    if (uf == QLatin1String("DF") || uf == QLatin1String("MG"))
        return n == 13;
    if (uf == QLatin1String("PE"))
        return n == 9 || n == 14;
    if (uf == QLatin1String("RO"))
        return n == 14;
    if (uf == QLatin1String("RJ"))
        return n == 8;
    if (uf == QLatin1String("BA"))
        return n == 8 || n == 9;
    if (uf == QLatin1String("RS"))
        return n == 10;
    if (uf == QLatin1String("SP"))
        return n == 12;
    if (uf == QLatin1String("PR"))
        return n == 8 || n == 10;
    if (uf == QLatin1String("AC"))
        return n == 9 || n == 13;
    if (uf == QLatin1String("RN"))
        return n == 9 || n == 10;
    return n == 9;
}

bool InicioValido(const QString &uf, const QString &digitos)
{
    const QString inicio = digitos.left(2);
    auto umDe = [&inicio](std::initializer_list<const char *> aceitos) {
        for (const char *aceito : aceitos) {
            if (inicio == QLatin1String(aceito))
                return true;
        }
        return false;
    };
    if (uf == QLatin1String("AC"))
        return digitos.size() != 13 || umDe({"01"});
    if (uf == QLatin1String("AL") || uf == QLatin1String("RR"))
        return umDe({"24"});
    if (uf == QLatin1String("AP"))
        return umDe({"03"});
    if (uf == QLatin1String("DF"))
        return umDe({"07", "08"});
    if (uf == QLatin1String("GO"))
        return umDe({"10", "11", "15", "20"});
    if (uf == QLatin1String("MA"))
        return umDe({"12"});
    if (uf == QLatin1String("MS"))
        return umDe({"28"});
    if (uf == QLatin1String("PA"))
        return umDe({"15"});
    if (uf == QLatin1String("RN"))
        return umDe({"20"});
    return true;
}

// 11 - remainder, where 11 becomes 1 and 10 becomes 0.
QString DigitoOnzeMenosResto(int resto)
{
    return QString::number((11 - resto) % 10);
}

// Two modulo-11 check digits after the first `tamanhoBase` digits.
bool ConfereDoisDigitosModulo11(const QString &d, int tamanhoBase)
{
    const QString base = d.left(tamanhoBase);
    const QString primeiro = DigitoModulo11(base);
    return d.right(2) == primeiro + DigitoModulo11(base + primeiro);
}

bool ConfereBahia(const QString &d)
{
    const QString base = d.left(d.size() - 2);
    const QChar decisivo = d.size() == 8 ? d[0] : d[1];
    const bool modulo10 = QStringView(u"0123458").contains(decisivo);
    const auto digito = modulo10 ? &DigitoIEModulo10 : &DigitoModulo11;
    // The last digit is computed first and takes part in the other one.
    const QString segundo = digito(base);
    const QString primeiro = digito(base + segundo);
    return d.right(2) == primeiro + segundo;
}

bool ConfereMinasGerais(const QString &d)
{
    const QString primeiro = DigitoIEMinasGerais(d.left(3) + QLatin1Char('0') + d.mid(3, 8));
    const QString segundo = DigitoModulo11PesoMaximo(d.left(11) + primeiro, 11);
    return d.right(2) == primeiro + segundo;
}

bool ConfereSaoPaulo(const QString &d, bool produtorRural)
{
    const QString primeiro = DigitoIESaoPaulo(d.left(8), 1);
    if (produtorRural)
        return d.mid(8, 1) == primeiro;
    const QString segundo = DigitoIESaoPaulo(d.left(8) + primeiro + d.mid(9, 2), 2);
    return d.mid(8, 1) == primeiro && d.mid(11, 1) == segundo;
}

bool ConfereParana(const QString &d)
{
    if (d.size() != 10)
        return false;
    const QString primeiro = DigitoModulo11PesoMaximo(d.left(8), 7);
    return d.right(2) == primeiro + DigitoModulo11PesoMaximo(d.left(8) + primeiro, 7);
}

bool ConfereDigitos(const QString &uf, const QString &d, bool produtorRural)
{
    const QString base = d.left(d.size() - 1);
    const QString ultimo = d.right(1);
    if (uf == QLatin1String("RO"))
        return ultimo == DigitoIERondonia(base);
    if (uf == QLatin1String("AP"))
        return ultimo == DigitoIEAmapa(base);
    if (uf == QLatin1String("BA"))
        return ConfereBahia(d);
    if (uf == QLatin1String("DF"))
        return ConfereDoisDigitosModulo11(d, 11);
    if (uf == QLatin1String("MG"))
        return ConfereMinasGerais(d);
    if (uf == QLatin1String("SP"))
        return ConfereSaoPaulo(d, produtorRural);
    if (uf == QLatin1String("PR"))
        return ConfereParana(d);
    if (uf == QLatin1String("PE")) {
        if (d.size() == 14)
            return ultimo == DigitoIEPernambuco(base);
        return ConfereDoisDigitosModulo11(d, 7);
    }
    if (uf == QLatin1String("RR"))
        return ultimo == DigitoIERoraima(base);
    if (uf == QLatin1String("RJ"))
        return ultimo == DigitoModulo11PesoMaximo(base, 7);
    if (uf == QLatin1String("AC") && d.size() == 13)
        return ConfereDoisDigitosModulo11(d, 11);
    if (uf == QLatin1String("RN") && d.size() == 10)
        return ultimo == DigitoModulo11PesoMaximo(base, 10);
    if (uf == QLatin1String("GO")) {
        if (base == QLatin1String("11094402"))
            return ultimo == QLatin1String("0") || ultimo == QLatin1String("1");
        return ultimo == DigitoIEGoias(base);
    }
    return ultimo == DigitoModulo11(base);
}

} // namespace

bool TamanhoInscricaoEstadualValido(const QString &inscricao, const QString &uf)
{
    const QString estado = NormalizaUf(uf);
    const QString digitos = ApenasNumeros(inscricao);
    if (!UfNaLista(estado) || digitos.isEmpty())
        return false;
    return TamanhoValido(estado, NormalizaDigitos(digitos, estado).size());
}

bool ValidaInscricaoEstadual(const QString &inscricao, const QString &uf)
{
    const QString estado = NormalizaUf(uf);
    const QString digitos = ApenasNumeros(inscricao);
    if (!UfNaLista(estado) || digitos.isEmpty() || !TamanhoInscricaoEstadualValido(inscricao, uf))
        return false;
    if (!InicioValido(estado, digitos))
        return false;
    // The São Paulo rural producer's registration is typed with a leading "P".
    const bool produtorRural = inscricao.startsWith(QLatin1Char('P'), Qt::CaseInsensitive);
    return ConfereDigitos(estado, NormalizaDigitos(digitos, estado), produtorRural);
}

QString DigitoModulo11PesoMaximo(const QString &numero, int pesoMaximo)
{
    return DigitoModulo11Pesos(numero, 2, quint8(pesoMaximo));
}

QString DigitoIERondonia(const QString &numero)
{
    return DigitoOnzeMenosResto(RestoModulo11(numero, 9, false));
}

QString DigitoIEModulo10(const QString &numero)
{
    return QString::number((10 - SomaPonderadaCiclica(numero, 2, 9) % 10) % 10);
}

QString DigitoIEAmapa(const QString &numero)
{
    const int base = numero.toInt();
    int constante = 0;
    int seOnze = 0;
    if (base >= 3000001 && base <= 3017000) {
        constante = 5;
        seOnze = 0;
    } else if (base >= 3017001 && base <= 3019022) {
        constante = 9;
        seOnze = 1;
    }
    const int digito = 11 - (constante + SomaPonderadaCiclica(numero, 2, 9)) % 11;
    if (digito == 10)
        return QStringLiteral("0");
    if (digito == 11)
        return QString::number(seOnze);
    return QString::number(digito);
}

QString DigitoIERoraima(const QString &numero)
{
    int soma = 0;
    for (qsizetype i = 0; i < numero.size(); ++i)
        soma += numero.mid(i, 1).toInt() * int(i + 1);
    return QString::number(soma % 9);
}

QString DigitoIEMinasGerais(const QString &numero)
{
    // Weights 2 and 1 with the digits of each product summed: the same rule as the modulo-10 digit.
    return DigitoModulo10(numero);
}

QString DigitoIESaoPaulo(const QString &numero, int regra)
{
    int soma = 0;
    if (regra == 1) {
        static constexpr int kPesos[] = {1, 3, 4, 5, 6, 7, 8, 10};
        for (int i = 0; i < 8 && i < numero.size(); ++i)
            soma += numero.mid(i, 1).toInt() * kPesos[i];
    } else {
        soma = SomaPonderadaCiclica(numero, 2, 10);
    }
    return QString::number(soma % 11).right(1);
}

QString DigitoIEPernambuco(const QString &numero)
{
    return DigitoOnzeMenosResto(SomaPonderada(numero, {2, 3, 4, 5, 6, 7, 8, 9, 1}) % 11);
}

QString DigitoIEGoias(const QString &numero)
{
    bool ok = false;
    const qlonglong base = numero.toLongLong(&ok);
    if (!ok)
        return QStringLiteral("0");
    const int resto = RestoModulo11(numero, 9, false);
    if (resto == 0)
        return QStringLiteral("0");
    if (resto == 1)
        return base >= 10103105 && base <= 10119997 ? QStringLiteral("1") : QStringLiteral("0");
    return QString::number(11 - resto);
}

} // namespace tavil::shared
