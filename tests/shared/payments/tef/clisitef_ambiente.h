#pragma once

// The surroundings of the CliSiTef tests: the stand-in library's folders (built by the tests), its script
// and journal in a temporary folder, and a host playing the fiscal printer and the operator.

#include <deque>
#include <ostream>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/core/format.h"
#include "shared/payments/tef/tef_clisitef.h"
#include "shared/payments/tef/tef_componente.h"
#include "support/counting_sleeper.h"

inline void PrintTo(const QString &texto, std::ostream *os)
{
    *os << '"' << texto.toStdString() << '"';
}

namespace tavil::test {

// The stand-in's folder: "tests/clisitef", or "tests/clisitef_incompleta" (no "LeDigitoPinPad").
inline QString PastaCliSiTef(bool completa = true)
{
    return QFileInfo(completa ? QStringLiteral("tests/clisitef")
                              : QStringLiteral("tests/clisitef_incompleta"))
        .absoluteFilePath();
}

struct AmbienteCliSiTef
{
    AmbienteCliSiTef()
    {
        roteiro = temporario.filePath(QStringLiteral("roteiro.txt"));
        diario = temporario.filePath(QStringLiteral("diario.txt"));
        log = temporario.filePath(QStringLiteral("tef.log"));
        qputenv("TAVIL_CLISITEF_ROTEIRO", QFile::encodeName(roteiro));
        qputenv("TAVIL_CLISITEF_DIARIO", QFile::encodeName(diario));
        Roteiro({});
    }
    ~AmbienteCliSiTef()
    {
        qunsetenv("TAVIL_CLISITEF_ROTEIRO");
        qunsetenv("TAVIL_CLISITEF_DIARIO");
    }
    void Roteiro(const QStringList &linhas) const
    {
        QFile f(roteiro);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write((linhas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    QStringList Diario() const
    {
        QFile f(diario);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The journal lines of one library function, without its name.
    QStringList Chamadas(const QString &funcao) const
    {
        QStringList r;
        for (const QString &l : Diario())
            if (l.startsWith(funcao + QLatin1Char('|')) || l == funcao)
                r << l.mid(funcao.size() + 1);
        return r;
    }
    QString Log() const
    {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir temporario;
    QString roteiro, diario, log;
    CountingSleeper pausas;
};

// The host: printer state and amounts, the operator's answers to menus and fields, a log of what it saw.
struct HostCliSiTef
{
    QString estado = QStringLiteral("V");
    platform::Currency subtotal, pago;
    QStringList log;
    std::deque<int> menus;      // item chosen per menu (-2 = Retry)
    std::deque<QString> campos; // text typed per field read ("<voltar>" = Retry; none left: OK as it is)
    std::deque<int> perguntas;  // answers of the yes/no questions (then mrNo)

    void Instala(shared::tef::TFscTEFD &tef)
    {
        using namespace shared::tef;
        tef.OnExibeMsg = [this](TFscTEFDOperacaoMensagem op, const QString &m, int &r) {
            log << QStringLiteral("MSG %1 %2").arg(QLatin1String(NomeOperacaoMensagem(op)), m);
            if (op == opmYesNo) {
                r = perguntas.empty() ? mrNo : perguntas.front();
                if (!perguntas.empty())
                    perguntas.pop_front();
            } else
                r = mrOk;
        };
        tef.OnAguardaResp = [this](const QString &arquivo, int, bool &) {
            log << QStringLiteral("AGUARDA ") + arquivo;
        };
        tef.OnComandaECF = [this](TFscTEFDOperacaoECF op, TFscTEFDResp &, int &r) {
            log << QLatin1String(NomeOperacaoECF(op));
            if (op == opeAbreGerencial)
                estado = QStringLiteral("G");
            else if (op == opeFechaGerencial || op == opeFechaCupom || op == opeCancelaCupom ||
                     op == opeFechaVinculado)
                estado = QStringLiteral("L");
            else if (op == opeSubTotalizaCupom)
                estado = QStringLiteral("P");
            r = 1;
        };
        tef.OnComandaECFPagamento = [this](const QString &indice, Currency valor, int &r) {
            log << QStringLiteral("PAGAMENTO %1 %2").arg(indice).arg(platform::CurrToStr(valor));
            pago += valor;
            r = 1;
        };
        tef.OnComandaECFSubtotaliza = [this](Currency, int &r) {
            estado = QStringLiteral("P");
            r = 1;
        };
        tef.OnComandaECFAbreVinculado = [this](const QString &, const QString &, Currency, int &r) {
            estado = QStringLiteral("C");
            r = 1;
        };
        tef.OnComandaECFImprimeVia = [this](TFscTEFDTipoRelatorio, int via, const QStringList &linhas,
                                            int &r) {
            log << QStringLiteral("VIA %1 %2").arg(via).arg(linhas.join(QLatin1Char('/')));
            r = 1;
        };
        tef.OnInfoECF = [this](TFscTEFDInfoECF op, QString &r) {
            if (op == ineEstadoECF)
                r = estado;
            else if (op == ineSubTotal)
                r = (subtotal - pago).toPlainString();
            else
                r = pago.toPlainString();
        };
        tef.OnExibeQRCode = [this](const QString &dados) { log << QStringLiteral("QRCODE ") + dados; };
        auto *g = static_cast<TFscTEFDCliSiTef *>(tef.Gestor(gpCliSiTef));
        g->OnExibeMenu = [this](const QString &titulo, const QStringList &opcoes, int &item, bool &voltar) {
            log << QStringLiteral("MENU %1 [%2]").arg(titulo, opcoes.join(QLatin1Char(',')));
            const int escolha = menus.empty() ? -1 : menus.front();
            if (!menus.empty())
                menus.pop_front();
            if (escolha == -2)
                voltar = true;
            else
                item = escolha;
        };
        g->OnObtemCampo = [this](const QString &titulo, int minimo, int maximo, int tipo,
                                 TFscTEFDCliSiTefOperacaoCampo op, QString &resposta, bool &digitado,
                                 bool &voltar) {
            log << QStringLiteral("CAMPO %1 %2 %3 %4 %5")
                       .arg(titulo)
                       .arg(minimo)
                       .arg(maximo)
                       .arg(tipo)
                       .arg(int(op));
            if (campos.empty())
                return; // the pre-answer stays
            const QString t = campos.front();
            campos.pop_front();
            if (t == QLatin1String("<voltar>"))
                voltar = true;
            else if (t == QLatin1String("<cancelar>"))
                digitado = false;
            else
                resposta = t;
        };
    }
};

} // namespace tavil::test
