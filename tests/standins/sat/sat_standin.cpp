#include "standins/sat/sat_standin.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "pos/sat/cfe.h"
#include "pos/sat/cfe_canc.h"
#include "standins/sat_signer.h"

namespace tavil::test {

using platform::Currency;

namespace {

// "11.222.333/0001-81" becomes "11222333000181"; a text without digits becomes empty.
QString digitos(const QString &t)
{
    QString d;
    for (const QChar c : t)
        if (c.isDigit())
            d += c;
    return d;
}

// Guards g_nCFe and g_resposta, which the component's thread and the test's thread both reach. It
// is not recursive: completaVenda() and completaCancelamento() expect the caller to hold it and
// must not lock it again.
std::mutex g_trava;
int g_nCFe = 0;
std::string g_resposta;

QString base64(const QString &xml)
{
    return QString::fromLatin1(xml.toUtf8().toBase64());
}

// The issuer as the device's activation knows it.
template <typename Emitente> void preencheEmitente(Emitente &e, const QString &cnpj)
{
    e.CNPJ = cnpj;
    e.xNome = QStringLiteral("Mercado Tavil Ltda");
    e.EnderEmit.xLgr = QStringLiteral("Avenida Paulista");
    e.EnderEmit.nro = QStringLiteral("7");
    e.EnderEmit.xBairro = QStringLiteral("Bela Vista");
    e.EnderEmit.xMun = QStringLiteral("São Paulo");
    e.EnderEmit.CEP = 1310100;
}

QString completaVenda(int sessao, const QString &dados)
{
    SatDispositivoDados &d = DadosDispositivoSAT();
    pos::fscCFe::TCFe cfe;
    cfe.SetXMLString(dados);
    const int n = ++g_nCFe;
    cfe.infCFe.versao = cfe.infCFe.versaoDadosEnt;
    cfe.infCFe.versaoSB = 10000;
    cfe.infCFe.ID = ChaveDispositivoSAT(n);
    cfe.ide.cUF = d.cUF;
    cfe.ide.modelo = 59;
    cfe.ide.cNF = n;
    cfe.ide.nserieSAT = d.nserieSAT;
    cfe.ide.nCFe = n;
    // The key ends in its check digit, so the ID has to be set before this line.
    cfe.ide.cDV = cfe.infCFe.ID.right(1).toInt();
    cfe.ide.setdEmi(platform::TDateTime::fromDate(d.momento.date()));
    cfe.ide.sethEmi(platform::TDateTime::fromTime(d.momento.time()));
    cfe.ide.assinaturaQRCODE = QString(344, QLatin1Char('Q'));
    preencheEmitente(cfe.Emit, d.cnpjEmitente);
    Currency vProd, vItens;
    for (int i = 0; i < cfe.Det.Count(); ++i) {
        pos::fscCFe::TProd &p = cfe.Det.Items(i).Prod;
        // With quantity 2, unit price 3.50, vDesc 1.00 and vOutro 0.50, vProd is 7.00 and vItem is
        // 6.50. The document's vProd sums the first; vCFe starts from the sum of the second and
        // then applies the discount and surcharge on the subtotal.
        p.vProd = Currency::fromDouble(p.qCom.toDouble() * p.vUnCom);
        p.vItem = p.vProd - p.vDesc + p.vOutro;
        vProd += p.vProd;
        vItens += p.vItem;
    }
    cfe.Total.ICMSTot.vProd = vProd;
    cfe.Total.vCFe = vItens - cfe.Total.DescAcrEntr.vDescSubtot + cfe.Total.DescAcrEntr.vAcresSubtot;
    // Signing comes after the totals, because the signature has to cover the finished document.
    const QString assinado = AssinadorDispositivoSAT().sign(cfe.GerarXML(false));
    return QStringLiteral("%1|06000|0000|Emitido com sucesso + conteúdo notas.|||%2|%3|CFe%4|%5|%6|%7")
        .arg(sessao)
        .arg(base64(assinado), d.momento.toString(QStringLiteral("yyyyMMddHHmmss")), cfe.infCFe.ID,
             QString::number(cfe.Total.vCFe.toDouble(), 'f', 2), digitos(cfe.Dest.CNPJCPF),
             cfe.ide.assinaturaQRCODE);
}

QString completaCancelamento(int sessao, const QString &dados)
{
    SatDispositivoDados &d = DadosDispositivoSAT();
    pos::fscCFeCanc::TCFeCanc canc;
    canc.SetXMLString(dados);
    // Sales and cancellations share one counter: cancelling sale 1 right away gives the
    // cancellation number 2.
    const int n = ++g_nCFe;
    canc.infCFe.versao = 0.08;
    canc.infCFe.ID = ChaveDispositivoSAT(n);
    canc.infCFe.setdEmi(platform::TDateTime::fromDate(d.momento.date()));
    canc.infCFe.sethEmi(platform::TDateTime::fromTime(d.momento.time()));
    canc.ide.cUF = d.cUF;
    canc.ide.modelo = 59;
    canc.ide.nserieSAT = d.nserieSAT;
    canc.ide.nCFe = n;
    canc.ide.cNF = n;
    canc.ide.cDV = canc.infCFe.ID.right(1).toInt();
    canc.ide.setdEmi(platform::TDateTime::fromDate(d.momento.date()));
    canc.ide.sethEmi(platform::TDateTime::fromTime(d.momento.time()));
    canc.ide.assinaturaQRCODE = QString(344, QLatin1Char('Q'));
    preencheEmitente(canc.Emit, d.cnpjEmitente);
    // The cancelled sale is not looked up, so the total is a fixed 10. The "10.00" in the answer
    // below repeats it and must change with it.
    canc.Total.vCFe = Currency(10);
    const QString assinado = AssinadorDispositivoSAT().sign(canc.GerarXML(false));
    return QStringLiteral("%1|07000|0000|Cupom cancelado com sucesso + conteúdo CF-e-SAT "
                          "cancelado.|||%2|%3|CFe%4|%5|%6|%7")
        .arg(sessao)
        .arg(base64(assinado), d.momento.toString(QStringLiteral("yyyyMMddHHmmss")), canc.infCFe.ID,
             QStringLiteral("10.00"), digitos(canc.Dest.CNPJCPF), canc.ide.assinaturaQRCODE);
}

const char *dispositivo(const char *funcao, int sessao, const char *dados)
{
    std::lock_guard<std::mutex> trava(g_trava);
    const QString f = QString::fromLatin1(funcao);
    const QString d = QString::fromUtf8(dados);
    QString r;
    try {
        if (f == QLatin1String("EnviarDadosVenda"))
            r = completaVenda(sessao, d);
        else if (f == QLatin1String("CancelarUltimaVenda"))
            r = completaCancelamento(sessao, d);
        else
            r = QStringLiteral("%1|00000|Sem roteiro|0|").arg(sessao);
    } catch (const std::exception &e) {
        // A failure while completing a document becomes a 06001 answer, so the exception does not
        // travel through the library's C functions.
        r = QStringLiteral("%1|06001|1999|Erro do dispositivo: %2|0|")
                .arg(sessao)
                .arg(QString::fromUtf8(e.what()));
    }
    // The returned pointer refers to this global text, so it holds only until the next call
    // replaces it.
    g_resposta = r.toStdString();
    return g_resposta.c_str();
}

} // namespace

const SatSigner &AssinadorDispositivoSAT()
{
    static const SatSigner assinador;
    return assinador;
}

// Uses up a document number just as a sale sent to the device does, so the next document gets the
// number after it. Exceptions reach the caller here, unlike in dispositivo().
QString RespostaVendaDispositivoSAT(int sessao, const QString &dadosVenda)
{
    std::lock_guard<std::mutex> trava(g_trava);
    return completaVenda(sessao, dadosVenda);
}

// One instance for the whole process: a value changed by a test goes into the documents that
// follow, and reiniciar() does not bring the defaults back.
SatDispositivoDados &DadosDispositivoSAT()
{
    static SatDispositivoDados dados;
    return dados;
}

// The base has 43 digits: 2 for cUF, 4 for year and month, 14 for the CNPJ, 2 for the model, 9 for
// the serial number and the document number twice with 6. rightJustified() pads but does not cut,
// so a longer value would make the key longer than 44.
QString ChaveDispositivoSAT(int nCFe)
{
    const SatDispositivoDados &d = DadosDispositivoSAT();
    const QString base = QString::number(d.cUF) + d.momento.toString(QStringLiteral("yyMM")) +
                         d.cnpjEmitente + QStringLiteral("59") +
                         QString::number(d.nserieSAT).rightJustified(9, QLatin1Char('0')) +
                         QString::number(nCFe).rightJustified(6, QLatin1Char('0')) +
                         QString::number(nCFe).rightJustified(6, QLatin1Char('0'));
    int soma = 0;
    int peso = 2;
    // Weights go 2 to 9 and round again, from the last digit to the first. With the default data
    // and nCFe 1 the sum is 486, the remainder by 11 is 2 and the check digit 9. Remainders 0 and
    // 1 would give 11 and 10, so both become 0.
    for (qsizetype i = base.size() - 1; i >= 0; --i) {
        soma += base.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int dv = 11 - soma % 11;
    return base + QString::number(dv >= 10 ? 0 : dv);
}

QString SatStandin::Caminho()
{
    return QFileInfo(QStringLiteral("tests/standin_libs/libstandin_sat.so")).absoluteFilePath();
}

QString SatStandin::CaminhoAntiga()
{
    return QFileInfo(QStringLiteral("tests/standin_libs/libstandin_sat_antiga.so")).absoluteFilePath();
}

SatStandin::SatStandin(const QString &caminho)
{
    m_handle = ::dlopen(QFile::encodeName(caminho).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        return;
    m_controle = reinterpret_cast<decltype(m_controle)>(::dlsym(m_handle, "SatStandinControle"));
    m_instala = reinterpret_cast<decltype(m_instala)>(::dlsym(m_handle, "SatStandinInstalaDispositivo"));
    reiniciar();
}

SatStandin::~SatStandin()
{
    // The component may still hold this library instance open, so closing the handle alone could
    // leave old scripts in place and a call held by segurar() waiting.
    if (m_controle)
        reiniciar();
    if (m_handle)
        ::dlclose(m_handle);
}

// Without a control function the result is empty, so chamadas() and concluidas() give 0. The text
// is copied at once because the library reuses its buffer.
QString SatStandin::controle(const char *acao, const char *funcao, const QString &valor)
{
    if (!m_controle)
        return QString();
    const QByteArray v = valor.toUtf8();
    return QString::fromUtf8(m_controle(acao, funcao, v.constData()));
}

void SatStandin::reiniciar()
{
    controle("reiniciar");
    std::lock_guard<std::mutex> trava(g_trava);
    g_nCFe = 0;
}

void SatStandin::responder(const char *funcao, const QString &resposta)
{
    controle("responder", funcao, resposta);
}

// Hexadecimal keeps the bytes unchanged on a path that carries UTF-8 text: the single byte 0xE3
// travels as "e3".
void SatStandin::responderBytes(const char *funcao, const QByteArray &resposta)
{
    controle("responder_hex", funcao, QString::fromLatin1(resposta.toHex()));
}

void SatStandin::segurar(const char *funcao)
{
    controle("segurar", funcao);
}

void SatStandin::liberar()
{
    controle("liberar");
}

int SatStandin::chamadas(const char *funcao)
{
    return controle("chamadas", funcao).toInt();
}

int SatStandin::concluidas(const char *funcao)
{
    return controle("concluidas", funcao).toInt();
}

QString SatStandin::argumento(const char *funcao, int indice)
{
    return controle("argumento", funcao, QString::number(indice));
}

// The session number travels in the place of the function name, where the "sessao" command expects
// it.
void SatStandin::lembrarSessao(int sessao, const QString &resposta)
{
    controle("sessao", QByteArray::number(sessao).constData(), resposta);
}

void SatStandin::statusOk(int vezes)
{
    // The answer is read by position, so the two empty fields must stay: they keep the serial
    // number in sixth place. These are fixed texts that do not follow changes made through
    // DadosDispositivoSAT().
    const QStringList campos = {QStringLiteral("{sessao}"),
                                QStringLiteral("10000"),
                                QStringLiteral("Resposta com Sucesso."),
                                QString(),
                                QString(),
                                QStringLiteral("900012345"),
                                QStringLiteral("DHCP"),
                                QStringLiteral("10.0.0.2"),
                                QStringLiteral("00:11:22:33:44:55"),
                                QStringLiteral("255.255.255.0"),
                                QStringLiteral("10.0.0.1"),
                                QStringLiteral("8.8.8.8"),
                                QStringLiteral("8.8.4.4"),
                                QStringLiteral("CONECTADO"),
                                QStringLiteral("ALTO"),
                                QStringLiteral("4 GB"),
                                QStringLiteral("1 GB"),
                                QStringLiteral("20240305140709"),
                                QStringLiteral("01.00.00"),
                                QStringLiteral("00.08"),
                                QStringLiteral("000010"),
                                QStringLiteral("000001"),
                                QStringLiteral("000010"),
                                QStringLiteral("20240305140709"),
                                QStringLiteral("20240305140709"),
                                QStringLiteral("20200101"),
                                QStringLiteral("20300101"),
                                QStringLiteral("0")};
    for (int i = 0; i < vezes; ++i)
        responder("ConsultarStatusOperacional", campos.join(QLatin1Char('|')));
}

void SatStandin::instalaDispositivo()
{
    if (m_instala)
        m_instala(&dispositivo);
}

} // namespace tavil::test
