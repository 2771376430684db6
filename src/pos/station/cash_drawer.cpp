#include "pos/station/cash_drawer.h"

#include "platform/core/field_type.h"
#include "platform/device/posprinter/pos_printer.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/settings/ini_access.h"

namespace tavil::pos {

namespace {

bool leInteiro(const TLeitorGaveta &le, const char *chave, int &valor, QString *erro)
{
    const QString nome = QString::fromLatin1(chave);
    const QString texto = le(nome).trimmed();
    bool ok = false;
    const int lido = texto.toInt(&ok);
    if (!ok) {
        if (erro)
            *erro = QStringLiteral("O parâmetro %1 da gaveta tem o valor \"%2\", que não é um número. "
                                   "Corrija-o nas configurações.")
                        .arg(nome, texto);
        return false;
    }
    valor = lido;
    return true;
}

} // namespace

TLeitorGaveta LeitorGaveta(platform::db::Connection &conexao, const QString &arquivoEstacao)
{
    return [&conexao, arquivoEstacao](const QString &chave) {
        const QString daEstacao =
            arquivoEstacao.isEmpty() ? QString()
                                     : shared::LeParametroIni(arquivoEstacao, QStringLiteral("GAVETA"), chave,
                                                              int(platform::FieldType::ftString), QString())
                                           .toString();
        return daEstacao.trimmed().isEmpty() ? shared::LeParametro(conexao, chave) : daEstacao;
    };
}

bool LeConfigGaveta(const TLeitorGaveta &le, TConfigGaveta &config, QString *erro)
{
    int usarComando = 0, invertido = 0;
    if (!leInteiro(le, "NFCE_GAVETA_USAR_COMANDO", usarComando, erro))
        return false;
    config.porComando = usarComando != 0;
    if (!config.porComando)
        return true;
    if (!leInteiro(le, "NFCE_MODELO_IMPRESSORA", config.modelo, erro) ||
        !leInteiro(le, "NFCE_GAVETA_ON", config.tempoOn, erro) ||
        !leInteiro(le, "NFCE_GAVETA_OFF", config.tempoOff, erro) ||
        !leInteiro(le, "NFCE_GAVETA_INVERTIDO", invertido, erro))
        return false;
    if (config.modelo < 0 || config.modelo > 13) {
        if (erro)
            *erro =
                QStringLiteral("O parâmetro NFCE_MODELO_IMPRESSORA da gaveta tem o valor \"%1\", que não é "
                               "um modelo de impressora. Corrija-o nas configurações.")
                    .arg(config.modelo);
        return false;
    }
    config.invertido = invertido != 0;
    config.porta = le(QStringLiteral("NFCE_PORTA_IMPRESSORA")).trimmed();
    config.comandoAbrir = le(QStringLiteral("NFCE_GAVETA_COMANDO_ABRIR"));
    config.numeroGaveta = le(QStringLiteral("NFCE_NUMERO_GAVETA")).trimmed();
    return true;
}

QString ComandoAbrirGaveta(const QString &formato, const QString &numeroGaveta)
{
    QString resultado = formato;
    const int posicao = resultado.indexOf(QLatin1String("%s"));
    if (posicao >= 0)
        resultado.replace(posicao, 2, numeroGaveta);
    return resultado;
}

bool AbreGavetaComando(const TConfigGaveta &config, platform::posprinter::TFscPosPrinter &impressora)
{
    using namespace platform::posprinter;
    if (config.porta.isEmpty())
        return false;
    impressora.SetPorta(config.porta);
    impressora.SetModelo(static_cast<TFscPosPrinterModelo>(config.modelo));
    impressora.ConfigGaveta.TempoON = static_cast<std::uint8_t>(config.tempoOn);
    impressora.ConfigGaveta.TempoOFF = static_cast<std::uint8_t>(config.tempoOff);
    impressora.ConfigGaveta.SinalInvertido = config.invertido;
    struct Desativa
    {
        TFscPosPrinter &p;
        ~Desativa() { p.Desativar(); }
    } desativa{impressora};
    impressora.Ativar();
    if (!config.comandoAbrir.isEmpty()) {
        impressora.Imprimir(ComandoAbrirGaveta(config.comandoAbrir, config.numeroGaveta), false, true, true,
                            1);
    } else {
        bool ok = false;
        const int numero = config.numeroGaveta.toInt(&ok);
        impressora.AbrirGaveta(ok ? numero : 1);
    }
    return true;
}

} // namespace tavil::pos
