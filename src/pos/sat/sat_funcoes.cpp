// The SAT functions of the component, the decoding of returned documents, file names, status reading
// and the version and schema checks.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include "platform/xml/schema_validator.h"
#include "pos/sat/cfe_writer.h"
#include "pos/sat/sat.h"

namespace tavil::pos::sat {

namespace {

// A device's document stays far below this (a CF-e of 500 items is about 1 MB).
constexpr qsizetype kMaximoBase64 = 16 * 1024 * 1024;

// isDigit also accepts digits of other scripts, so the code limit keeps only 0 to 9. "12.345/0001"
// becomes "123450001".
QString somenteDigitos(const QString &texto)
{
    QString d;
    for (const QChar c : texto)
        if (c.isDigit() && c.unicode() < 128)
            d += c;
    return d;
}

// Fields are numbered from 1. A number outside the list gives an empty string, so a caller cannot
// tell a missing field from an empty one.
QString campo(const QStringList &lista, int numero)
{
    return numero >= 1 && numero <= lista.size() ? lista.at(numero - 1) : QString();
}

// Gives a default TDateTime unless the text is exactly 14 ASCII digits that form a real moment; 30
// February has the right length but fails isValid.
platform::TDateTime dataHora14(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.size() != 14 || somenteDigitos(t) != t)
        return platform::TDateTime();
    const QDateTime dh = QDateTime::fromString(t, QStringLiteral("yyyyMMddHHmmss"));
    return dh.isValid() ? platform::TDateTime::fromDateTime(dh) : platform::TDateTime();
}

// The certificate's dates come as an 8-digit yyyymmdd date or as a 14-digit date and time.
platform::TDateTime dataOuDataHora(const QString &texto)
{
    // Any text that is not 8 digits, the empty one included, is left to dataHora14, which applies
    // its own checks.
    const QString t = texto.trimmed();
    if (t.size() != 8 || somenteDigitos(t) != t)
        return dataHora14(t);
    const QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? platform::TDateTime::fromDate(d) : platform::TDateTime();
}

const QString kDeclaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

} // namespace

// Takes one numbered field of an answer and returns its decoded bytes. It raises EFscSATErro for a
// missing, oversized or badly encoded field, so a normal return holds at least one byte.
QByteArray DecodificaDocumentoSAT(const TFscSATResposta &resposta, int numero)
{
    const QString texto = campo(resposta.RetornoLst, numero).trimmed();
    if (texto.isEmpty())
        throw EFscSATErro(QStringLiteral("Resposta %1 do SAT sem o documento (campo %2).")
                              .arg(resposta.codigoDeRetorno, 5, 10, QLatin1Char('0'))
                              .arg(numero));
    if (texto.size() > kMaximoBase64)
        throw EFscSATErro(
            QStringLiteral("Documento da resposta do SAT grande demais (%1 caracteres).").arg(texto.size()));
    // Qt leaves the result of toLatin1 undefined for characters outside Latin-1, so text beyond
    // ASCII is refused before the conversion.
    for (const QChar c : texto)
        if (c.unicode() >= 128)
            throw EFscSATErro(
                QStringLiteral("Documento da resposta do SAT não está em Base64 (campo %1).").arg(numero));
    // Without the abort option Qt skips invalid characters, and a damaged document would decode to
    // different bytes with no error.
    const auto r = QByteArray::fromBase64Encoding(texto.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r || r.decoded.isEmpty())
        throw EFscSATErro(
            QStringLiteral("Documento da resposta do SAT não está em Base64 (campo %1).").arg(numero));
    return r.decoded;
}

// The result is UTF-8 in both branches. The declaration is put in front only when DeclaraUtf8 does
// not find it, so what the XML states about its encoding agrees with the bytes sent.
QByteArray TFscSAT::dadosUtf8(const QString &dados) const
{
    if (fscCFe::DeclaraUtf8(dados))
        return dados.toUtf8();
    return (kDeclaracao + dados).toUtf8();
}

// Replaces an existing file of that name. The folder must already exist, as QFile does not create
// it; the name builders below do that with mkpath. A short write counts as a failure, like a file
// that cannot be opened.
void TFscSAT::gravaArquivo(const QString &arquivo, const QByteArray &bytes)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw EFscSATErro(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()));
}

// Names a request by clock and session, since a sale being sent may have no key yet: session 123
// ends the name in "-000123". It reads m_numeroSessao as it stands, so it is called from the steps
// given to executa and not before them.
QString TFscSAT::nomeEnvio(const QString &sufixo)
{
    const QString nome = ConfigArquivos.PrefixoArqCFe + Relogio().toString(QStringLiteral("yyyyMMddHHmmss")) +
                         QLatin1Char('-') +
                         QString::number(m_numeroSessao).rightJustified(6, QLatin1Char('0'));
    return CalcCFeNomeArq(ConfigArquivos.PastaEnvio(), nome, sufixo, QStringLiteral(".xml"));
}

// ---- names

QString TFscSAT::CalcCFeNomeArq(const QString &Pasta, const QString &NomeArquivo, const QString &Sufixo,
                                const QString &Extensao)
{
    // The issuer's CNPJ and the date come from the current CFe, so CFe must already hold the
    // document being saved. The file name is later joined on directly, which relies on CalcPath
    // ending the folder with a separator.
    const QString pasta = ConfigArquivos.CalcPath(Pasta.isEmpty() ? ConfigArquivos.PastaCFeVenda() : Pasta,
                                                  CFe.Emit.CNPJ, CFe.ide.dEmi());
    // Asking for a name also creates its folder, so the caller can write the file at once.
    QDir().mkpath(pasta);
    const QString nome =
        NomeArquivo.isEmpty() ? ConfigArquivos.PrefixoArqCFe + somenteDigitos(CFe.infCFe.ID) : NomeArquivo;
    return pasta + nome + Sufixo + Extensao;
}

QString TFscSAT::CalcCFeCancNomeArq(const QString &Pasta, const QString &NomeArquivo, const QString &Sufixo,
                                    const QString &Extensao)
{
    const QString pasta = ConfigArquivos.CalcPath(Pasta.isEmpty() ? ConfigArquivos.PastaCFeVenda() : Pasta,
                                                  CFeCanc.Emit.CNPJ, CFeCanc.ide.dEmi());
    QDir().mkpath(pasta);
    QString nome = NomeArquivo;
    if (nome.isEmpty()) {
        // A cancellation made by CFe2CFeCanc is given no ID of its own, so the request is named by
        // the key of the sale it cancels. Once the device's document is loaded, its own ID is
        // used.
        QString chave = somenteDigitos(CFeCanc.infCFe.ID);
        if (chave.isEmpty())
            chave = somenteDigitos(CFeCanc.infCFe.chCanc);
        nome = ConfigArquivos.PrefixoArqCFeCanc + chave;
    }
    return pasta + nome + Sufixo + Extensao;
}

// ---- documents

void TFscSAT::InicializaCFe(fscCFe::TCFe *ACFe)
{
    // Null means the component's own CFe. Clear has to come before the assignments, or it would
    // wipe the configured values.
    fscCFe::TCFe &c = ACFe ? *ACFe : CFe;
    c.Clear();
    c.ide.CNPJ = Config.ide_CNPJ;
    c.ide.tpAmb = Config.ide_tpAmb;
    c.ide.numeroCaixa = Config.ide_numeroCaixa;
    c.ide.signAC = QString::fromUtf8(signAC());
    c.ide.modelo = 59;
    c.Emit.CNPJ = Config.emit_CNPJ;
    c.Emit.IE = Config.emit_IE;
    c.Emit.IM = Config.emit_IM;
    c.Emit.cRegTrib = Config.emit_cRegTrib;
    c.Emit.cRegTribISSQN = Config.emit_cRegTribISSQN;
    c.Emit.indRatISSQN = Config.emit_indRatISSQN;
    c.infCFe.versaoDadosEnt = platform::Currency::fromDouble(Config.infCFe_versaoDadosEnt);
}

// Builds the cancellation from whatever sale CFe holds, so CFe must be the one to cancel, as
// DecodificaRetorno6000 leaves it after a sale. The previous content of CFeCanc is lost.
void TFscSAT::CFe2CFeCanc()
{
    CFeCanc.Clear();
    CFeCanc.infCFe.versao = CFe.infCFe.versao.toDouble();
    // The prefix is added without a test, so the sale's ID is expected without it; otherwise it
    // would appear twice in the key.
    CFeCanc.infCFe.chCanc = PrefixoCFe + CFe.infCFe.ID;
    CFeCanc.infCFe.setdEmi(CFe.ide.dEmi());
    CFeCanc.infCFe.sethEmi(CFe.ide.hEmi());
    CFeCanc.ide.CNPJ = CFe.ide.CNPJ;
    CFeCanc.ide.signAC = CFe.ide.signAC;
    CFeCanc.ide.numeroCaixa = CFe.ide.numeroCaixa;
    CFeCanc.Dest.CNPJCPF = CFe.Dest.CNPJCPF;
}

void TFscSAT::DecodificaRetorno6000()
{
    // Any other code leaves CFe untouched, so callers may run this after each answer without
    // testing the code themselves.
    if (Resposta.codigoDeRetorno != 6000)
        return;
    QString xml = fscCFe::DecodificaTextoCFe(DecodificaDocumentoSAT(Resposta, 7));
    // The declaration is added only when the text has no "<?" followed by a "?>"; an opening mark
    // that is never closed counts as none.
    const qsizetype ini = xml.indexOf(QStringLiteral("<?"));
    if (ini < 0 || xml.indexOf(QStringLiteral("?>"), ini) < 0)
        xml = kDeclaracao + xml;
    // CFe is replaced before the file name is worked out, so folder and key come from the document
    // the device returned and not from the request.
    CFe.SetXMLString(xml);
    if (ConfigArquivos.SalvarCFe) {
        const QString arquivo = CalcCFeNomeArq(ConfigArquivos.PastaCFeVenda());
        CFe.SaveToFile(arquivo);
        DoLog(QStringLiteral("  Gravando XML Venda recebido: ") + arquivo);
    }
}

void TFscSAT::DecodificaRetorno7000()
{
    if (Resposta.codigoDeRetorno != 7000)
        return;
    // As with a sale, CFeCanc is loaded first because CalcCFeCancNomeArq reads its issuer, date
    // and ID.
    CFeCanc.SetXMLString(fscCFe::DecodificaTextoCFe(DecodificaDocumentoSAT(Resposta, 7)));
    if (ConfigArquivos.SalvarCFeCanc) {
        const QString arquivo = CalcCFeCancNomeArq(ConfigArquivos.PastaCFeCancelamento());
        CFeCanc.SaveToFile(arquivo);
        DoLog(QStringLiteral("  Gravando XML Cancelamento recebido: ") + arquivo);
    }
}

// ---- the SAT functions

QString TFscSAT::AssociarAssinatura(const QString &CNPJvalue, const QString &assinaturaCNPJs)
{
    const QString cnpj = somenteDigitos(CNPJvalue);
    m_comandoLog = QStringLiteral("AssociarAssinatura( ") + cnpj + QStringLiteral(", ") + assinaturaCNPJs +
                   QStringLiteral(" )");
    // The first argument of executa is the step that asks an application event for the answer;
    // this function has none. The lambda holds references to locals, so executa must be done with
    // it before it returns, while the prepared call itself may live longer and needs its own
    // copies.
    return executa({}, [&] { return m_sat->AssociarAssinatura(cnpj, assinaturaCNPJs); });
}

QString TFscSAT::AtivarSAT(int subComando, const QString &CNPJ, int cUF)
{
    // The log and the device both get the bare digits, whatever punctuation the caller typed.
    const QString cnpj = somenteDigitos(CNPJ);
    m_comandoLog = QStringLiteral("AtivarSAT( %1, %2, %3 )").arg(subComando).arg(cnpj).arg(cUF);
    return executa({}, [&] { return m_sat->AtivarSAT(subComando, cnpj, cUF); });
}

QString TFscSAT::AtualizarSoftwareSAT()
{
    m_comandoLog = QStringLiteral("AtualizarSoftwareSAT");
    return executa({}, [&] { return m_sat->AtualizarSoftwareSAT(); });
}

QString TFscSAT::BloquearSAT()
{
    m_comandoLog = QStringLiteral("BloquearSAT");
    return executa({}, [&] { return m_sat->BloquearSAT(); });
}

QString TFscSAT::DesbloquearSAT()
{
    m_comandoLog = QStringLiteral("DesbloquearSAT");
    return executa({}, [&] { return m_sat->DesbloquearSAT(); });
}

QString TFscSAT::CancelarUltimaVenda()
{
    // Fills CFeCanc from CFe and sends it through the two-argument form, so checks, saving and
    // decoding exist in one place.
    CFe2CFeCanc();
    const QString dados = CFeCanc.GerarXML(true);
    return CancelarUltimaVenda(CFeCanc.infCFe.chCanc, dados);
}

QString TFscSAT::CancelarUltimaVenda(const QString &chave, const QString &dadosCancelamento)
{
    m_comandoLog = QStringLiteral("CancelarUltimaVenda( ") + chave + QStringLiteral(", ") +
                   dadosCancelamento + QStringLiteral(" )");
    // Both values are trimmed and checked before a file is written or the device is called, so a
    // blank argument leaves no trace on disk.
    const QString c = chave.trimmed();
    const QString d = dadosCancelamento.trimmed();
    if (c.isEmpty())
        throw EFscSATErro(QStringLiteral("Parâmetro: \"chave\" não informado"));
    if (d.isEmpty())
        throw EFscSATErro(QStringLiteral("Parâmetro: \"dadosCancelamento\" não informado"));
    const QByteArray bytes = dadosUtf8(d);
    if (ConfigArquivos.SalvarEnvio) {
        // The name is taken from CFeCanc, not from the key passed in, so whoever calls this form
        // directly should have CFeCanc filled with the same cancellation.
        const QString arquivo = CalcCFeCancNomeArq(ConfigArquivos.PastaEnvio(), QString(),
                                                   QStringLiteral("-env"), QStringLiteral(".xml"));
        gravaArquivo(arquivo, bytes);
        DoLog(QStringLiteral("  Gravando XML Cancelamento enviado: ") + arquivo);
    }
    // The event receives the XML as text, while the driver receives the UTF-8 bytes. With no
    // handler set, the event step returns an empty string.
    const QString r = executa(
        [&] {
            QString retorno;
            if (OnCancelarUltimaVenda)
                OnCancelarUltimaVenda(d, retorno);
            return retorno;
        },
        [&] { return m_sat->CancelarUltimaVenda(c, bytes); });
    // Reads Resposta, so it must follow executa. Only code 7000 replaces CFeCanc; on other codes
    // it keeps the request.
    DecodificaRetorno7000();
    return r;
}

QString TFscSAT::ComunicarCertificadoICPBRASIL(const QString &certificado)
{
    m_comandoLog = QStringLiteral("ComunicarCertificadoICPBRASIL( ") + certificado + QStringLiteral(" )");
    return executa({}, [&] { return m_sat->ComunicarCertificadoICPBRASIL(certificado); });
}

QString TFscSAT::ConfigurarInterfaceDeRede(const QString &dadosConfiguracao)
{
    QString dados = dadosConfiguracao;
    // Given XML is read into Rede and still sent as it was given; an empty argument sends the
    // settings Rede already holds.
    if (!dados.isEmpty())
        Rede.SetXMLString(dados);
    else
        dados = Rede.GetXMLString();
    // Only the log text has its passwords masked; the driver receives dados unchanged.
    m_comandoLog =
        QStringLiteral("ConfigurarInterfaceDeRede( ") + MascaraSenhasRede(dados) + QStringLiteral(" )");
    return executa({}, [&] { return m_sat->ConfigurarInterfaceDeRede(dados); });
}

QString TFscSAT::ConsultarNumeroSessao(int cNumeroDeSessao)
{
    m_comandoLog = QStringLiteral("ConsultarNumeroSessao( %1 )").arg(cNumeroDeSessao);
    // The last step stores the session being asked about, which is separate from the number this
    // call itself runs under.
    const QString r = executa(
        [&] {
            QString retorno;
            if (OnConsultarNumeroSessao)
                OnConsultarNumeroSessao(QString::number(cNumeroDeSessao), retorno);
            return retorno;
        },
        [&] { return m_sat->ConsultarNumeroSessao(cNumeroDeSessao); },
        [&] { m_sessaoAVerificar = cNumeroDeSessao; });
    // The session asked about may have been a sale or a cancellation. Each decoder tests for its
    // own code, so at most one of them changes a document.
    DecodificaRetorno6000();
    DecodificaRetorno7000();
    return r;
}

QString TFscSAT::ConsultarUltimaSessaoFiscal()
{
    m_comandoLog = QStringLiteral("ConsultarUltimaSessaoFiscal");
    // No session number is known beforehand, so the last step stores -1 where
    // ConsultarNumeroSessao stores the number asked for.
    const QString r = executa(
        [&] {
            QString retorno;
            if (OnConsultarUltimaSessaoFiscal)
                OnConsultarUltimaSessaoFiscal(retorno);
            return retorno;
        },
        [&] { return m_sat->ConsultarUltimaSessaoFiscal(); }, [&] { m_sessaoAVerificar = -1; });
    DecodificaRetorno6000();
    DecodificaRetorno7000();
    return r;
}

QString TFscSAT::ConsultarSAT()
{
    m_comandoLog = QStringLiteral("ConsultarSAT");
    return executa(
        [&] {
            QString retorno;
            if (OnConsultarSAT)
                OnConsultarSAT(retorno);
            return retorno;
        },
        [&] { return m_sat->ConsultarSAT(); });
}

QString TFscSAT::ConsultarStatusOperacional()
{
    m_comandoLog = QStringLiteral("ConsultarStatusOperacional");
    const QString r = executa(
        [&] {
            QString retorno;
            if (OnConsultaStatusOperacional)
                OnConsultaStatusOperacional(retorno);
            return retorno;
        },
        [&] { return m_sat->ConsultarStatusOperacional(); });
    // Reads the fields of the answer just received, so it must come after executa. Without code
    // 10000 both Status and Rede keep their earlier values.
    lerStatus();
    return r;
}

void TFscSAT::lerStatus()
{
    if (Resposta.codigoDeRetorno != 10000)
        return;
    const QStringList &l = Resposta.RetornoLst;
    // The count is checked before the first assignment, so a short answer raises an error and
    // leaves Rede and Status as they were.
    if (l.size() < 27)
        throw EFscSATErro(
            QStringLiteral("Resposta 10000 do SAT com %1 campos; o status tem 27 ou 28.").arg(l.size()));
    bool ok = false;
    Rede.tipoLan = StrToTipoLan(ok, campo(l, 7).trimmed());
    Rede.lanIP = campo(l, 8).trimmed();
    Rede.lanMask = campo(l, 10).trimmed();
    Rede.lanGW = campo(l, 11).trimmed();
    Rede.lanDNS1 = campo(l, 12).trimmed();
    Rede.lanDNS2 = campo(l, 13).trimmed();
    Status.Clear();
    Status.NSERIE = campo(l, 6).trimmed();
    Status.LAN_MAC = campo(l, 9).trimmed();
    Status.STATUS_LAN = TFscSATStatus::StrToStatusLan(ok, campo(l, 14).trimmed());
    Status.NIVEL_BATERIA = TFscSATStatus::StrToNivelBateria(ok, campo(l, 15).trimmed());
    Status.MT_TOTAL = campo(l, 16).trimmed();
    Status.MT_USADA = campo(l, 17).trimmed();
    Status.DH_ATUAL = dataHora14(campo(l, 18));
    Status.VER_SB = campo(l, 19).trimmed();
    Status.VER_LAYOUT = campo(l, 20).trimmed();
    Status.ULTIMO_CFe = campo(l, 21).trimmed();
    Status.LISTA_INICIAL = campo(l, 22).trimmed();
    // From field 23 on, positions depend on the length. With 28 fields LISTA_FINAL takes 23 and
    // the operating state is in 28; with 27 that field is absent, DH_CFe is in 23 and the state in
    // 27. Further fields are ignored.
    int i = 23;
    if (l.size() >= 28)
        Status.LISTA_FINAL = campo(l, i++).trimmed();
    Status.DH_CFe = dataHora14(campo(l, i++));
    Status.DH_ULTIMA = dataHora14(campo(l, i++));
    // The certificate fields go through dataOuDataHora because they may hold a date alone, which
    // dataHora14 would turn into a default value.
    Status.CERT_EMISSAO = dataOuDataHora(campo(l, i++));
    Status.CERT_VENCIMENTO = dataOuDataHora(campo(l, i++));
    const QString estado = campo(l, i).trimmed();
    // The state may come as a number or as a name. Numbers 0 to 4 are cast directly, so the order
    // of the enum's values must match the device's codes; "7" becomes opDESBLOQUEADO.
    if (!estado.isEmpty() && somenteDigitos(estado) == estado) {
        const int n = estado.toInt();
        Status.ESTADO_OPERACAO =
            n >= 0 && n <= 4 ? TFscSATEstadoOperacao(n) : TFscSATEstadoOperacao::opDESBLOQUEADO;
    } else {
        Status.ESTADO_OPERACAO = TFscSATStatus::StrToEstadoOperacao(ok, estado);
    }
}

QString TFscSAT::EnviarDadosVenda()
{
    // Sends the component's own sale. On code 6000 that same CFe is then replaced by the document
    // the device returned.
    return EnviarDadosVenda(CFe.GerarXML(true));
}

QString TFscSAT::EnviarDadosVenda(const QString &dadosVenda)
{
    const QString d = dadosVenda.trimmed();
    m_comandoLog = QStringLiteral("EnviarDadosVenda( ") + d + QStringLiteral(" )");
    // An empty sale is refused before executa, so no request file is written for it and the device
    // is not called.
    if (d.isEmpty())
        throw EFscSATErro(QStringLiteral("Parâmetro: \"dadosVenda\" não informado"));
    const QByteArray bytes = dadosUtf8(d);
    // Declared outside the lambdas because one step starts it and a later one reads it.
    QElapsedTimer tempo;
    const QString r = executa(
        [&] {
            QString retorno;
            if (OnEnviarDadosVenda)
                OnEnviarDadosVenda(d, retorno);
            return retorno;
        },
        [&] { return m_sat->EnviarDadosVenda(bytes); },
        [&] {
            if (ConfigArquivos.SalvarEnvio) {
                // The name is built inside this step because nomeEnvio needs the session number of
                // this call.
                const QString arquivo = nomeEnvio(QStringLiteral("-env"));
                gravaArquivo(arquivo, bytes);
                DoLog(QStringLiteral("  Gravando XML Venda enviado: ") + arquivo);
            }
            DoLog(QStringLiteral("  Inicio do Envio"));
            // Started last, so writing the request file is not counted in the logged time.
            tempo.start();
        },
        [&] {
            // Milliseconds are shown as seconds with a decimal comma: 1234 is logged as "1,234
            // segundos".
            DoLog(QStringLiteral("  Tempo de Processamento: ") +
                  QString::number(double(tempo.elapsed()) / 1000.0, 'f', 3)
                      .replace(QLatin1Char('.'), QLatin1Char(',')) +
                  QStringLiteral(" segundos"));
        });
    DecodificaRetorno6000();
    return r;
}

QString TFscSAT::TesteFimAFim(const QString &dadosVenda)
{
    m_comandoLog = QStringLiteral("TesteFimAFim(") + dadosVenda + QStringLiteral(" )");
    // Unlike EnviarDadosVenda, the text goes out as given: it is not trimmed, an empty one is not
    // refused and no declaration is added.
    const QByteArray bytes = dadosVenda.toUtf8();
    const QString r = executa(
        {}, [&] { return m_sat->TesteFimAFim(bytes); },
        [&] {
            if (ConfigArquivos.SalvarEnvio) {
                const QString arquivo = nomeEnvio(QStringLiteral("-teste-env"));
                gravaArquivo(arquivo, bytes);
                DoLog(QStringLiteral("  Gravando XML TesteFimAFim enviado: ") + arquivo);
            }
        });
    if (Resposta.codigoDeRetorno == 9000) {
        // The test's document comes in field 6, where sales and cancellations use field 7. It
        // takes the place of the sale held in CFe, so a sale still needed must be kept elsewhere
        // before the test.
        CFe.SetXMLString(fscCFe::DecodificaTextoCFe(DecodificaDocumentoSAT(Resposta, 6)));
        if (ConfigArquivos.SalvarCFe) {
            // The suffix keeps the test document apart from a real sale with the same key in the
            // same folder.
            const QString arquivo = CalcCFeNomeArq(ConfigArquivos.PastaCFeVenda(), QString(),
                                                   QStringLiteral("-teste"), QStringLiteral(".xml"));
            CFe.SaveToFile(arquivo);
            DoLog(QStringLiteral("  Gravando XML TesteFimAFim recebido: ") + arquivo);
        }
    }
    return r;
}

QString TFscSAT::TrocarCodigoDeAtivacao(const QString &codigoDeAtivacaoOuEmergencia, int opcao,
                                        const QString &novoCodigo)
{
    // The mask has a fixed length, so the log does not show how long a code is. An empty code
    // stays empty, which lets the log show that none was given.
    const auto mascara = [](const QString &c) {
        return c.isEmpty() ? QString() : QStringLiteral("********");
    };
    m_comandoLog = QStringLiteral("TrocarCodigoDeAtivacao(") + mascara(codigoDeAtivacaoOuEmergencia) +
                   QStringLiteral(", ") + QString::number(opcao) + QStringLiteral(", ") +
                   mascara(novoCodigo) + QStringLiteral(" )");
    return executa(
        {}, [&] { return m_sat->TrocarCodigoDeAtivacao(codigoDeAtivacaoOuEmergencia, opcao, novoCodigo); });
}

void TFscSAT::ExtrairLogs(QByteArray &AStream)
{
    m_comandoLog = QStringLiteral("ExtrairLogs");
    // The returned text is not used; the logs are read from the parsed fields in Resposta. AStream
    // changes only on code 15000 with at least six fields, and otherwise keeps what the caller
    // passed in.
    executa(
        [&] {
            QString retorno;
            if (OnExtrairLogs)
                OnExtrairLogs(retorno);
            return retorno;
        },
        [&] { return m_sat->ExtrairLogs(); });
    // The logs come in field 6; an empty field is a device with no log lines.
    if (Resposta.RetornoLst.size() > 5 && Resposta.codigoDeRetorno == 15000)
        AStream = campo(Resposta.RetornoLst, 6).trimmed().isEmpty() ? QByteArray()
                                                                    : DecodificaDocumentoSAT(Resposta, 6);
}

void TFscSAT::ExtrairLogs(QStringList &AStringList)
{
    // Starts empty, so an answer without logs does not leave old bytes to be split into lines.
    QByteArray dados;
    ExtrairLogs(dados);
    QString texto = fscCFe::DecodificaTextoCFe(dados);
    // Line ends are unified first, or each line of a CRLF log would keep a trailing carriage
    // return.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    AStringList = texto.split(QLatin1Char('\n'));
    // split gives one empty item after a final line break, and also for empty text. Dropping it
    // turns "a\nb\n" into two lines and empty text into an empty list.
    if (!AStringList.isEmpty() && AStringList.last().isEmpty())
        AStringList.removeLast();
}

void TFscSAT::ExtrairLogs(const QString &NomeArquivo)
{
    // The name is checked first, so a blank one fails before the device is asked for its logs.
    if (NomeArquivo.trimmed().isEmpty())
        throw EFscSATErro(QStringLiteral("Nome para Arquivo de Log não especificado"));
    QStringList linhas;
    ExtrairLogs(linhas);
    // The file gets CRLF line ends whatever the device used, and a last line break too; with no
    // log lines it holds just that break.
    gravaArquivo(NomeArquivo, (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

// ---- checks

double TFscSAT::VerificarVersaoSAT(double VersaoLayout)
{
    // Queries the device afresh, because VER_LAYOUT would otherwise be the one from an earlier
    // status. This also refreshes Rede and the rest of Status.
    ConsultarStatusOperacional();
    if (Resposta.codigoDeRetorno != 10000)
        throw EFscSATErro(QStringLiteral("VerificarVersaoSAT: Erro ao ConsultarStatusOperacional"));
    bool ok = false;
    // The comma is replaced in a copy, so "0,08" reads as 0.08 while Status keeps the device's own
    // text.
    double versao = QString(Status.VER_LAYOUT).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        versao = -1;
    // Unreadable text was set to -1, so this one test refuses it together with zero and negative
    // versions. A VersaoLayout of zero or less skips the comparison below and just returns the
    // device's version.
    if (versao <= 0)
        throw EFscSATErro(QStringLiteral("VerificarVersaoSAT: Falha ao ler versão do SAT"));
    // The layout asked for, named as layouts are written: two decimals, with ",".
    if (VersaoLayout > 0 && versao < VersaoLayout)
        throw EFscSATErro(
            QStringLiteral("VerificarVersaoSAT: SAT não suporta a versão [%1]")
                .arg(QString::number(VersaoLayout, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))));
    return versao;
}

bool TFscSAT::ValidarDadosVenda(const QString &dadosVenda, QString &msgErro)
{
    msgErro.clear();
    // A missing schema setting or empty data raises an error, while XML that fails the schema
    // gives false. Callers therefore have to handle both the exception and the result with
    // msgErro.
    if (Config.ArqSchema.isEmpty())
        throw EFscSATErro(QStringLiteral("Config.ArqSchema não informado"));
    const QString d = dadosVenda.trimmed();
    if (d.isEmpty())
        throw EFscSATErro(QStringLiteral("Parâmetro: \"dadosVenda\" não informado"));
    return platform::ValidaSchemaXml(d, Config.ArqSchema, msgErro);
}

} // namespace tavil::pos::sat
