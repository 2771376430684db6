/*
 * Acts as the TEF client's side of the file exchange, one small step per call of passo. A step
 * either advances the queue of pending answers or takes a request file, records it, writes the
 * status and prepares an answer from the script. The static builders supply the body lines of an
 * answer, and monta wraps them with header, identifier and trailer. TEFClientStandinThread repeats
 * passo on its own thread until it is destroyed.
 */
#include "standins/tef_client_standin.h"

#include <QDir>
#include <QFile>

namespace tavil::test {

namespace {

// The value starts at position 10, after a seven-character key and " = ": "003-000 = 2500" gives
// "2500". Trimming also removes the carriage return left by the split, and a missing key gives an
// empty string.
QString Campo(const QByteArray &texto, const char *chave)
{
    for (const QByteArray &l : texto.split('\n'))
        if (l.startsWith(chave))
            return QString::fromLatin1(l.mid(10)).trimmed();
    return QString();
}

} // namespace

TEFClientStandin::TEFClientStandin(const QString &pastaReq, const QString &pastaResp,
                                   const QString &arquivoDiario)
    : m_req(pastaReq), m_resp(pastaResp), m_diario(arquivoDiario)
{
    if (!m_req.endsWith(QLatin1Char('/')))
        m_req += QLatin1Char('/');
    if (!m_resp.endsWith(QLatin1Char('/')))
        m_resp += QLatin1Char('/');
    QDir().mkpath(m_req);
    QDir().mkpath(m_resp);
}

TEFClientStandin::Resposta TEFClientStandin::Aprova(int centavos, const QString &nsu, const QString &rede,
                                                    const QString &autorizacao, const QString &finalizacao)
{
    Resposta r;
    // Two receipt copies of three lines each, 029-001 to 029-003 and 029-004 to 029-006. For 2500
    // both the 003-000 field and the VALOR lines carry the bare number of cents.
    r.linhas = {QStringLiteral("003-000 = %1").arg(centavos),
                QStringLiteral("009-000 = 0"),
                QStringLiteral("010-000 = ") + rede,
                QStringLiteral("011-000 = 10"),
                QStringLiteral("012-000 = ") + nsu,
                QStringLiteral("013-000 = ") + autorizacao,
                QStringLiteral("022-000 = 19122026"),
                QStringLiteral("023-000 = 101500"),
                QStringLiteral("027-000 = ") + finalizacao,
                QStringLiteral("028-000 = 3"),
                QStringLiteral("029-001 = \"[ C O M P R O V A N T E ]\""),
                QStringLiteral("029-002 = \"") + rede + '"',
                QStringLiteral("029-003 = \"VALOR %1\"").arg(centavos),
                QStringLiteral("029-004 = \"VIA LOJA\""),
                QStringLiteral("029-005 = \"") + rede + '"',
                QStringLiteral("029-006 = \"VALOR %1\"").arg(centavos),
                QStringLiteral("040-000 = VISA"),
                QStringLiteral("740-000 = 411111****1234"),
                QStringLiteral("010-004 = 411111"),
                QStringLiteral("010-005 = 1234")};
    return r;
}

TEFClientStandin::Resposta TEFClientStandin::Recusa(const QString &mensagem)
{
    Resposta r;
    r.linhas = {QStringLiteral("009-000 = 5"), QStringLiteral("030-000 = \"") + mensagem + '"'};
    return r;
}

TEFClientStandin::Resposta TEFClientStandin::ComprovanteADM(const QString &nsu)
{
    Resposta r;
    r.linhas = {QStringLiteral("009-000 = 0"),
                QStringLiteral("010-000 = REDECARD"),
                QStringLiteral("012-000 = ") + nsu,
                QStringLiteral("027-000 = FINADM"),
                QStringLiteral("028-000 = 2"),
                QStringLiteral("029-001 = \"RELATORIO\""),
                QStringLiteral("029-002 = \"TOTAL 0,00\""),
                QStringLiteral("030-000 = \"OPERACAO CONCLUIDA\"")};
    return r;
}

void TEFClientStandin::escreve(const QString &arquivo, const QByteArray &bytes)
{
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray TEFClientStandin::monta(const QString &header, int id, const Resposta &r) const
{
    QStringList linhas{QStringLiteral("000-000 = ") + header, QStringLiteral("001-000 = %1").arg(id)};
    linhas << r.linhas;
    if (!r.semTrailer)
        linhas << QStringLiteral("999-999 = 0");
    QByteArray bytes = linhas.join(QLatin1String("\r\n")).toLatin1() + "\r\n";
    // The length is explicit because the NUL would otherwise end the string: 11 characters plus
    // the NUL make 12. An answer without a 029-002 line, such as a refusal, stays unchanged.
    if (r.comNul)
        bytes.replace("029-002 = \"", QByteArray("029-002 = \"\0", 12));
    // Replaces everything built so far, header and identifier included, so the other options have
    // no effect on it.
    if (r.lixo)
        bytes = QByteArray("\x01\xff garbage \x00\x02", 14);
    return bytes;
}

void TEFClientStandin::passo()
{
    // A pending answer waits until the program has removed the previous one. With atraso 2, two
    // steps count down and the third writes; requests are not looked at during those steps.
    if (!m_pendentes.empty() && !QFile::exists(m_resp + nomeRequisicao)) {
        if (m_pendentes.front().first > 0)
            --m_pendentes.front().first;
        else {
            escreve(m_resp + nomeRequisicao, m_pendentes.front().second);
            m_pendentes.pop_front();
        }
        return;
    }
    QFile req(m_req + nomeRequisicao);
    if (!req.exists() || !req.open(QIODevice::ReadOnly))
        return;
    m_ultima = req.readAll();
    m_textos << m_ultima;
    req.close();
    // Removing the request keeps the next step from taking it again.
    req.remove();
    const QString header = Campo(m_ultima, "000-000");
    const int id = Campo(m_ultima, "001-000").toInt();
    m_requisicoes << QStringLiteral("%1 %2").arg(header).arg(id);
    // The request is already recorded in requisicoes and textos, but it is not journaled and uses
    // up no scripted answer.
    if (silencioso)
        return;
    // Journaled before the status is written, so a program that sees the status can rely on the
    // line having been handled first.
    if (header == QLatin1String("CNF") || header == QLatin1String("NCN") || header == QLatin1String("CNC")) {
        QFile d(m_diario);
        if (d.open(QIODevice::Append))
            d.write((QStringList{header, Campo(m_ultima, "010-000"), Campo(m_ultima, "012-000"),
                                 Campo(m_ultima, "027-000")}
                         .join(QLatin1Char(';')) +
                     QLatin1Char('\n'))
                        .toUtf8());
    }
    escreve(m_resp + nomeStatus, QStringLiteral("000-000 = %1\r\n001-000 = %2\r\n999-999 = 0\r\n")
                                     .arg(header)
                                     .arg(id + desvioIdStatus)
                                     .toLatin1());
    if (header != QLatin1String("CRT") && header != QLatin1String("ADM") && header != QLatin1String("CNC"))
        return;
    Resposta r;
    // The script comes first for all three kinds, so a CNC also uses up an entry. With an empty
    // script, a CNC is approved with its own amount, NSU and network, and CRT and ADM are refused.
    if (!roteiro.empty()) {
        r = roteiro.front();
        roteiro.pop_front();
    } else if (header == QLatin1String("CNC"))
        r = Aprova(Campo(m_ultima, "003-000").toInt(), Campo(m_ultima, "012-000"), Campo(m_ultima, "010-000"),
                   QStringLiteral("CANC01"), QStringLiteral("FINCNC"));
    else
        r = Recusa(QStringLiteral("TRANSACAO NAO ROTEIRIZADA"));
    if (!Campo(m_ultima, "002-000").isEmpty())
        r.linhas.prepend(QStringLiteral("002-000 = ") + Campo(m_ultima, "002-000"));
    // For request 7, an answer numbered 8 is queued ahead of the real one. Both go through the
    // queue, so the real one appears only after the program has removed the other.
    if (r.idAntigo) {
        Resposta velha = r;
        velha.idAntigo = false;
        m_pendentes.emplace_back(0, monta(header, id + 1, velha));
    }
    m_pendentes.emplace_back(r.atraso, monta(header, id, r));
    // Without a delay the answer is written in the same step as the status, after it.
    if (r.atraso == 0 && !r.idAntigo) {
        escreve(m_resp + nomeRequisicao, m_pendentes.back().second);
        m_pendentes.pop_back();
    }
}

// Reads the file again on each call, so it includes lines written by another process using the
// same journal; a file that cannot be opened gives an empty list.
QStringList TEFClientStandin::diario() const
{
    QFile d(m_diario);
    if (!d.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(d.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The thread starts during construction, which works because m_parar is declared before m_linha
// and so is already initialised. The client is held by reference and must outlive this object.
TEFClientStandinThread::TEFClientStandinThread(TEFClientStandin &cliente, std::chrono::milliseconds intervalo)
    : m_linha([this, &cliente, intervalo] {
          while (!m_parar.load()) {
              cliente.passo();
              std::this_thread::sleep_for(intervalo);
          }
      })
{
}

TEFClientStandinThread::~TEFClientStandinThread()
{
    m_parar.store(true);
    // Waits for a running step and its pause to end; after that, the client can be read without a
    // race with this thread.
    m_linha.join();
}

} // namespace tavil::test
