// The TEF form's local file "tef.kv", the start-up recovery and the confirmation or cancellation of the
// sale's TEF payment rows.
#include "shared/payments/tef/tef_processo.h"

#include <unistd.h>

#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include "platform/core/cp1252.h"
#include "platform/core/format.h"
#include "platform/core/sleeper.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/desktop/launching.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/file_routines.h"
#include "shared/routines/system/process_helpers.h"

namespace tavil::shared::tef {

using namespace std::chrono_literals;
using platform::MessageKind;
using platform::dataset::ClientDataSet;

namespace {

const QString kArquivoTEF = QStringLiteral("tef.kv");
const QStringList kRotulos = {
    QStringLiteral("REDE:"),  QStringLiteral("NSU:"),    QStringLiteral("FINALIZA:"),
    QStringLiteral("VALOR:"), QStringLiteral("NUMAUT:"), QStringLiteral("DATA:"),
    QStringLiteral("HORA:"),  QStringLiteral("ULTIMA:"), QStringLiteral("TIPOTEF:")};

QStringList LeLinhasArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString texto = platform::fromCp1252(f.readAll());
    texto.replace(QChar(0), QLatin1Char(' '));
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList linhas = texto.split(QLatin1Char('\n'));
    while (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

QString Campo(ClientDataSet &cds, const char *nome)
{
    platform::dataset::Field *f = cds.findField(QLatin1String(nome));
    return f ? f->asString() : QString();
}

bool Verdadeiro(ClientDataSet &cds, const char *nome)
{
    platform::dataset::Field *f = cds.findField(QLatin1String(nome));
    return f && f->asBoolean();
}

void ProcessaMensagens()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// The lock of "tef.kv": held by the process whose sale's transactions the file holds, from its first line
// until it deletes the file. The point of sale and the back office share the folder, so the start-up of one
// must leave alone the transactions of a sale the other is still taking; a lock left by a process that ended
// is stale and taken over. Never destroyed: a lock still held when the process ends becomes stale with it.
std::unique_ptr<QLockFile> &TravaArquivoTEF()
{
    static auto *trava = new std::unique_ptr<QLockFile>;
    return *trava;
}

QString ArquivoTravaTEF()
{
    return TProcessoTEF::getPasta() + kArquivoTEF + QStringLiteral(".lock");
}

void LiberaTravaArquivoTEF()
{
    std::unique_ptr<QLockFile> &trava = TravaArquivoTEF();
    if (!trava)
        return;
    if (trava->isLocked() && !QFile::exists(trava->fileName()))
        (void)trava.release(); // its folder was removed: nothing left to unlock
    else if (trava->isLocked())
        trava->unlock();
    trava.reset();
}

bool TomaTravaArquivoTEF()
{
    std::unique_ptr<QLockFile> &trava = TravaArquivoTEF();
    if (trava && trava->isLocked() && trava->fileName() == ArquivoTravaTEF())
        return true;
    LiberaTravaArquivoTEF();
    QDir().mkpath(TProcessoTEF::getPasta());
    trava = std::make_unique<QLockFile>(ArquivoTravaTEF());
    trava->setStaleLockTime(0); // stale only when its process ended, however long a sale takes
    return trava->tryLock(0);
}

} // namespace

// Written whole, flushed to disk and readable by its owner only.
void TProcessoTEF::GravaArquivoLocal(const QString &nome, const QString &texto)
{
    const QString pasta = getPasta();
    QDir().mkpath(pasta);
    QFile f(pasta + nome);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo %1").arg(f.fileName()).toStdString());
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(platform::toCp1252(texto));
    f.flush();
    ::fsync(f.handle());
}

void TProcessoTEF::AdicionaTransacaoArquivoTEF(const QString &sNomeRedeTEF, const QString &sNSUTEF,
                                               const QString &sFinalizaTEF, const QString &sValor,
                                               const QString &sNumAut, const QString &sData,
                                               const QString &sHora, const QString &sUltima, bool bTransmitiu)
{
    // Taken also when another live program holds it: an approved transaction is written in any case.
    TomaTravaArquivoTEF();
    QStringList linhas = LeLinhasArquivo(getPasta() + kArquivoTEF);
    if (bTransmitiu)
        linhas << QStringLiteral("TEFOK");
    else
        linhas << QStringLiteral("REDE:") + sNomeRedeTEF + QStringLiteral("NSU:") + sNSUTEF +
                      QStringLiteral("FINALIZA:") + sFinalizaTEF + QStringLiteral("VALOR:") + sValor +
                      QStringLiteral("NUMAUT:") + sNumAut + QStringLiteral("DATA:") + sData +
                      QStringLiteral("HORA:") + sHora + QStringLiteral("ULTIMA:") + sUltima +
                      QStringLiteral("TIPOTEF:") + TipoTef;
    GravaArquivoLocal(kArquivoTEF, linhas.join(QLatin1String("\r\n")) + QLatin1String("\r\n"));
    ProcessaMensagens();
    platform::sleepFor(100ms);
}

void TProcessoTEF::DeletaArquivoTransacaoTEF()
{
    QFile::remove(getPasta() + kArquivoTEF);
    LiberaTravaArquivoTEF();
}

std::optional<TTransacaoArquivoTEF> TProcessoTEF::LeLinhaTransacao(const QString &linha)
{
    if (!linha.startsWith(kRotulos.first()))
        return std::nullopt;
    QString valores[9];
    for (int i = 0; i < kRotulos.size(); ++i) {
        const int inicio = linha.indexOf(kRotulos.at(i));
        if (inicio < 0)
            continue;
        const int de = inicio + kRotulos.at(i).size();
        int ate = linha.size();
        for (int j = i + 1; j < kRotulos.size(); ++j) {
            const int p = linha.indexOf(kRotulos.at(j), de);
            if (p >= 0) {
                ate = p;
                break;
            }
        }
        valores[i] = linha.mid(de, ate - de);
    }
    return TTransacaoArquivoTEF{valores[0], valores[1], valores[2], valores[3], valores[4],
                                valores[5], valores[6], valores[7], valores[8]};
}

void TProcessoTEF::VerificaTransacoesArquivo(const QString &sArqIni)
{
    const QString arquivo = getPasta() + kArquivoTEF;
    if (!QFile::exists(arquivo))
        return;
    const QStringList linhas = LeLinhasArquivo(arquivo);
    const bool temLinha =
        std::any_of(linhas.begin(), linhas.end(), [](const QString &l) { return !l.trimmed().isEmpty(); });
    TProcessoTEF sitef; // only to read the SiTef request folder
    sitef.TipoTef = QStringLiteral("sitef");
    sitef.FsArqIni = sArqIni;
    sitef.DefinePastas();
    if (!temLinha && QFileInfo(sitef.PastaRequisicao()).isDir())
        return;
    // the sale of another program of this station that is still running: its transactions are its own
    if (!TomaTravaArquivoTEF())
        return;

    BloqueiaEntrada(true);
    const QString texto = linhas.join(QLatin1Char('\n'));
    const QString tipo = texto.contains(QLatin1String("tefdial"))
                             ? QStringLiteral("tefdial")
                             : (texto.contains(QLatin1String("sitef")) ? QStringLiteral("sitef") : QString());
    IniciaTEF(tipo, sArqIni, true);
    MostraMensagem(QStringLiteral("Aguarde, transação TEF pendente"));
    if (!TEFAtivo()) {
        BloqueiaEntrada(false);
        shared::MostraMensagem(tipo == QLatin1String("sitef")
                                   ? QStringLiteral("O Client Sitef não está ativo.\r\rO programa será "
                                                    "finalizado pois existe\ruma transação TEF pendente.")
                                   : QStringLiteral("O gerenciador padrão não está ativo.\r\rO programa será "
                                                    "finalizado pois existe\ruma transação TEF pendente."),
                               MessageKind::Error);
        FinalizaTEF();
        EncerraProgramaImediatamente();
    }

    const bool tefok = texto.contains(QLatin1String("TEFOK"));
    const TResolvedorVendaTEF resolvedor = DefineResolvedorVenda({});
    DefineResolvedorVenda(resolvedor);
    QString confirmadas, canceladas;
    for (int i = linhas.size() - 1; i >= 0; --i) {
        LimpaArquivosTEF();
        const QString &linha = linhas.at(i);
        if (linha.contains(QLatin1String("TEFOK")) || linha.startsWith(QLatin1String("sitef")) ||
            linha.startsWith(QLatin1String("tefdial")))
            continue;
        const std::optional<TTransacaoArquivoTEF> t = LeLinhaTransacao(linha);
        if (!t)
            continue;
        if (!t->TipoTef.isEmpty() && t->TipoTef != TipoTef)
            IniciaTEF(t->TipoTef, sArqIni, false);
        std::optional<bool> gravada = resolvedor ? resolvedor(*t) : std::nullopt;
        if (gravada.value_or(tefok)) {
            if (t->Ultima == QLatin1String("true")) {
                EnviaCNF(t->Rede, t->NSU, t->Finaliza);
                confirmadas += QStringLiteral("\rNSU: ") + t->NSU;
            }
        } else {
            BloqueiaEntrada(false);
            if (t->Ultima != QLatin1String("true")) {
                while (!TransacaoCNC(t->Valor, t->Rede, t->NSU, t->NumAut, t->Data, t->Hora)) {
                }
            } else {
                EnviaNCN(t->Rede, t->NSU, t->Finaliza);
                ProcessaMensagens();
                while (!AguardaStatus()) {
                }
            }
            QString valor = t->Valor;
            if (TipoTef != QLatin1String("sitef")) {
                bool ok = false;
                const qint64 centavos = t->Valor.trimmed().toLongLong(&ok);
                qint64 bruto = 0;
                if (!ok || __builtin_mul_overflow(centavos, qint64(platform::Currency::Scale / 100), &bruto))
                    bruto = 0;
                valor = platform::FormatFloat(QStringLiteral("#,##0.00"), platform::Currency::fromRaw(bruto))
                            .rightJustified(10);
            }
            canceladas += QStringLiteral("\r\rNome da rede: ") + t->Rede +
                          QStringLiteral("\rNúmero da NSU: ") + t->NSU +
                          QStringLiteral("\rValor da venda: ") + valor;
        }
        platform::sleepFor(1000ms);
    }
    DeletaArquivoTransacaoTEF();
    FinalizaTEF();
    LimpaArquivosTEF();
    BloqueiaEntrada(false);
    if (!confirmadas.isEmpty() || (canceladas.isEmpty() && tefok))
        shared::MostraMensagem(
            QStringLiteral("Transação TEF efetuada. Favor reimprimir último cupom. Caso Cielo "
                           "utilizar apenas 6 últimos dígitos.\r") +
                confirmadas,
            MessageKind::Information);
    if (!canceladas.isEmpty() || (confirmadas.isEmpty() && !tefok))
        shared::MostraMensagem(QStringLiteral("Últimas transações TEF foram canceladas.") + canceladas,
                               MessageKind::Information);
}

namespace {

TPagamentoTEF PagamentoTEFDaLinha(ClientDataSet &cds)
{
    TPagamentoTEF p;
    p.idForma = Campo(cds, "ID_FORMAPAG").trimmed().toInt();
    p.descricao = Campo(cds, "DESCRICAO");
    p.formaEnvio = Campo(cds, "CARTAOFORMA_ENVIO").trimmed().toInt();
    p.tipoTef = Campo(cds, "TEFTIPOTEF");
    p.portador = Campo(cds, "TEFPORTADOR");
    p.numeroTransacao = Campo(cds, "CARTAONUMTRANSACAO");
    p.finalizacao = Campo(cds, "TEFFINALIZACAO");
    p.valorTotal = Campo(cds, "TEFVALORTOT");
    p.codigoAutorizacao = Campo(cds, "TEFCODAUTORIZACAO");
    p.data = Campo(cds, "TEFDATA");
    p.hora = Campo(cds, "TEFHORA");
    p.ultimoCartao = Verdadeiro(cds, "TEFULTIMOCARTAO");
    p.primeiraVia = Campo(cds, "TEFPRIMEIRAVIA");
    p.segundaVia = Campo(cds, "TEFSEGUNDAVIA");
    return p;
}

} // namespace

bool TProcessoTEF::EhTEF(ClientDataSet &cds)
{
    return EhTEF(PagamentoTEFDaLinha(cds));
}

bool TProcessoTEF::EhTEF(const TPagamentoTEF &p)
{
    const bool tef =
        p.idForma == 3 || p.idForma == 4 || p.descricao == QStringLiteral("Pagamento Instantâneo (PIX)");
    return tef && p.formaEnvio == 1;
}

TPagamentosTEF TProcessoTEF::PagamentosTEF(ClientDataSet &cdsPagamentos)
{
    TPagamentosTEF lista;
    for (cdsPagamentos.first(); !cdsPagamentos.eof(); cdsPagamentos.next())
        lista.push_back(PagamentoTEFDaLinha(cdsPagamentos));
    return lista;
}

void TProcessoTEF::ConfirmaTransacoesClient(ClientDataSet &cdsPagamentos)
{
    ConfirmaTransacoesClient(PagamentosTEF(cdsPagamentos));
}

void TProcessoTEF::CancelaTransacoesClient(ClientDataSet &cdsPagamentos)
{
    CancelaTransacoesClient(PagamentosTEF(cdsPagamentos));
}

bool TProcessoTEF::Processos_ConfirmarTEF(ClientDataSet &cdsPagamentos)
{
    return Processos_ConfirmarTEF(PagamentosTEF(cdsPagamentos));
}

void TProcessoTEF::ConfirmaTransacoesClient(const TPagamentosTEF &pagamentos)
{
    BloqueiaEntrada(true);
    MostraMensagem(QStringLiteral("Confirmando transação TEF"));
    for (const TPagamentoTEF &p : pagamentos) {
        if (!EhTEF(p))
            continue;
        if (p.ultimoCartao) {
            if (!p.tipoTef.isEmpty())
                IniciaTEF(p.tipoTef, FsArqIni, false);
            EnviaCNF(p.portador, p.numeroTransacao, p.finalizacao);
        }
        QFile::remove(getPasta() + p.numeroTransacao + QStringLiteral(".kv"));
    }
    DeletaArquivoTransacaoTEF();
    BloqueiaEntrada(false);
}

void TProcessoTEF::CancelaTransacoesClient(const TPagamentosTEF &pagamentos)
{
    BloqueiaEntrada(true);
    MostraMensagem(QStringLiteral("Cancelando transações TEF pendentes"));
    for (const TPagamentoTEF &p : pagamentos) {
        if (!EhTEF(p) || !p.ultimoCartao)
            continue;
        BloqueiaEntrada(false);
        if (!p.tipoTef.isEmpty())
            IniciaTEF(p.tipoTef, FsArqIni, false);
        EnviaNCN(p.portador, p.numeroTransacao, p.finalizacao);
        if (TipoTef == QLatin1String("tefdial"))
            EsperaSegundos(3);
    }
    for (const TPagamentoTEF &p : pagamentos) {
        if (!EhTEF(p) || p.ultimoCartao)
            continue;
        BloqueiaEntrada(false);
        while (
            !TransacaoCNC(p.valorTotal, p.portador, p.numeroTransacao, p.codigoAutorizacao, p.data, p.hora)) {
        }
    }
    DeletaArquivoTransacaoTEF();
    shared::MostraMensagem(QStringLiteral("Transação não foi efetuada. Favor reter o Cupom."),
                           MessageKind::Information);
}

bool TProcessoTEF::Processos_ConfirmarTEF(const TPagamentosTEF &pagamentos)
{
    QStringList primeiras, segundas;
    for (const TPagamentoTEF &p : pagamentos) {
        if (!EhTEF(p))
            continue;
        if (!p.primeiraVia.trimmed().isEmpty())
            primeiras << p.primeiraVia;
        if (!p.segundaVia.trimmed().isEmpty())
            segundas << p.segundaVia;
    }
    const QString separador(12, QLatin1Char('\r'));
    const QString primeira = primeiras.join(separador), segunda = segundas.join(separador);
    if (TipoTef != QLatin1String("sitef")) {
        ConfirmaTransacoesClient(pagamentos);
        MostraMensagem(QStringLiteral("Imprimindo comprovante TEF"));
        ImprimeVinculado(primeira, segunda);
        return true;
    }
    MostraMensagem(QStringLiteral("Imprimindo comprovante TEF"));
    if (!ImprimeVinculado(primeira, segunda)) {
        CancelaTransacoesClient(pagamentos);
        return false;
    }
    ConfirmaTransacoesClient(pagamentos);
    TEFAtivoAteResponder();
    return true;
}

bool TProcessoTEF::Confirmar_DocPendente()
{
    const QString texto = QStringLiteral("Existe transação TEF vinculada.\r\nDeseja Confirmar a transação "
                                         "TEF ou Cancelar?\r\n\r\nImportante: Se "
                                         "Confirmar o documento não poderá ser alterado "
                                         "posteriormente,\r\npoderá apenas ser transmitido com os "
                                         "dados já gravados.");
    if (m_ganchos.confirmaDocPendente)
        return m_ganchos.confirmaDocPendente(texto);
    return CaixaMensagem(texto, QStringLiteral("TEF"), platform::MbYesNo | platform::MbIconQuestion) ==
           platform::AnswerYes;
}

// The SiTef client's "ClienteTrn.ini" beside its request folder: the digital-wallet button is switched on.
// A client already running reads its settings only when it starts, so it is started again in its folder.
void TProcessoTEF::HabilitaCarteirasDigitais()
{
    QDir pasta(m_pastaReq);
    pasta.cdUp();
    const QString arquivo = pasta.absoluteFilePath(QStringLiteral("ClienteTrn.ini"));
    if (!QFile::exists(arquivo))
        return;
    platform::IniFile ini(arquivo);
    if (ini.ReadString(QStringLiteral("BOTOES_HABILITADOS"), QStringLiteral("btCarteirasDigitaisOrig"),
                       QString()) != QLatin1String("1"))
        return;
    if (!ini.WriteString(QStringLiteral("BOTOES_HABILITADOS"), QStringLiteral("btCarteirasDigitais"),
                         QStringLiteral("1")) ||
        !ini.DeleteKey(QStringLiteral("BOTOES_HABILITADOS"), QStringLiteral("btCarteirasDigitaisOrig"))) {
        qWarning("TEF: ClienteTrn.ini não foi alterado: %s", qPrintable(ini.lastError()));
        return;
    }
    const QString cliente = QStringLiteral("ClientSiTef.exe");
    if (!ProcessoAtivo(cliente))
        return;
    EncerraProcesso(cliente);
    AbreArquivo(pasta.absoluteFilePath(cliente), QString(), pasta.absolutePath());
    EsperaSegundos(10);
}

} // namespace tavil::shared::tef
