#include "pos/station/forced_closing.h"

#include <QTime>

namespace tavil::pos {

namespace {

QTime leHorario(const QString &texto)
{
    for (const char *formato : {"H:mm:ss", "H:mm", "H"}) {
        const QTime hora = QTime::fromString(texto, QString::fromLatin1(formato));
        if (hora.isValid())
            return hora;
    }
    return QTime();
}

} // namespace

TFechamentoObrigatorio RegraFechamentoObrigatorio(const QDateTime &abertura, const QDateTime &agora,
                                                  const QString &horario)
{
    TFechamentoObrigatorio r;
    const qint64 dias = abertura.date().daysTo(agora.date());
    if (dias == 0)
        return r;
    if (dias > 1 || dias < -1) {
        r.fechar = r.mudaFechar = true;
        return r;
    }
    const QTime hora = leHorario(horario.trimmed());
    if (!hora.isValid()) {
        r.erro = QStringLiteral("O parâmetro NFCE_FECHAR_CAIXA_HORARIO tem o valor \"%1\", que não é um "
                                "horário. Corrija-o nas configurações.")
                     .arg(horario);
        return r;
    }
    const QTime agoraHora = agora.time();
    if (agoraHora >= hora) {
        r.fechar = r.mudaFechar = true;
        return r;
    }
    if (agoraHora.secsTo(hora) / 60 < 15) {
        r.mudaFechar = true;
        r.avisar = true;
    }
    return r;
}

} // namespace tavil::pos
