#include "shared/routines/text/sale_texts.h"

#include <array>

#include "platform/core/convert_error.h"
#include "platform/core/format.h"
#include "shared/routines/text/numbers.h"

namespace tavil::shared {

QString TextoEntre(const QString &texto, const QString &inicio, const QString &fim, bool manterMarcadores)
{
    if (inicio.isEmpty() || fim.isEmpty())
        return QString();
    const qsizetype posInicio = texto.indexOf(inicio);
    const qsizetype posFim = texto.indexOf(fim);
    if (posInicio < 0 || posFim < 0)
        return QString();
    const qsizetype comeco = posInicio + inicio.size();
    const QString parte = posFim > comeco ? texto.mid(comeco, posFim - comeco) : QString();
    return manterMarcadores ? inicio + parte + fim : parte;
}

void ValidaTeclaVencimento(const QString &texto, QChar &tecla)
{
    const bool digito = tecla >= u'0' && tecla <= u'9';
    const bool barra = tecla == u'/';
    const qsizetype ultimaBarra = texto.lastIndexOf(u'/');
    const bool recusa = (digito && texto.size() > 10) ||
                        (digito && ultimaBarra >= 0 && texto.size() - ultimaBarra - 1 >= 5) ||
                        (barra && texto.count(u'/') >= 2) || (barra && texto.endsWith(u'/')) ||
                        (barra && (texto.isEmpty() || texto.size() > 5)) ||
                        !(barra || digito || tecla == QChar(8) || tecla == u'.');
    if (recusa)
        tecla = QChar(0);
}

QDate DataHoraHTTP(const QString &texto)
{
    if (texto.isEmpty())
        return QDate();
    static constexpr std::array<const char *, 12> kMeses = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QString dia = texto.mid(5, 2);
    const QString mes = texto.mid(8, 3);
    const QString ano = texto.mid(12, 4);
    int numeroMes = 0;
    for (int i = 0; i < int(kMeses.size()); ++i)
        if (mes == QLatin1String(kMeses[i]))
            numeroMes = i + 1;
    bool okDia = false, okAno = false;
    const int d = dia.toInt(&okDia);
    const int a = ano.toInt(&okAno);
    const QDate data = okDia && okAno && numeroMes > 0 ? QDate(a, numeroMes, d) : QDate();
    if (!data.isValid())
        throw platform::EConvertError(QStringLiteral("'%1/%2/%3' is not a valid date").arg(dia, mes, ano));
    return data;
}

QString CorrigeGeneroPedido(const QString &texto)
{
    QString r = texto;
    return r.replace(QStringLiteral("da pedido"), QStringLiteral("do pedido"), Qt::CaseInsensitive);
}

QString TituloContaCliente(const QString &modelo, const QString &palavra, bool conta)
{
    const QString formato = modelo.isEmpty() ? QStringLiteral("%s") : modelo;
    const QString texto = conta ? QStringLiteral("Conta Cliente (%1)").arg(palavra) : palavra;
    QString titulo = formato;
    titulo.replace(QStringLiteral("%s"), texto);
    return CorrigeGeneroPedido(titulo);
}

QString FormataMoedaDecimais(platform::Currency valor, QChar separador, int casas, bool milhar)
{
    return FormataValorTexto(platform::CurrToStr(valor), separador, casas, milhar);
}

QString ReservaEstoqueParaDescricao(int acao)
{
    switch (acao) {
    case 0:
        return QStringLiteral("Ignorar");
    case 1:
        return QStringLiteral("Avisar Usuário");
    case 2:
        return QStringLiteral("Solicitar supervisor");
    default:
        return QString();
    }
}

} // namespace tavil::shared
