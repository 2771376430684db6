// The SAT answer, status and settings: answer parsing, status texts and the storage-folder rule.
#include "pos/sat/sat_tipos.h"

#include <QDate>

#include "fiscal/enums/conversion.h"
#include "platform/core/program_folder.h"

namespace tavil::pos::sat {

namespace {

int inteiroOuZero(const QString &texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : 0;
}

bool quatroDigitos(const QString &texto)
{
    if (texto.size() != 4)
        return false;
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

constexpr fiscal::CodeRow<TFscSATNivelBateria> kBateria[] = {
    {"ALTO", TFscSATNivelBateria::batALTO},
    {"MEDIO", TFscSATNivelBateria::batMEDIO},
    {"BAIXO", TFscSATNivelBateria::batBAIXO},
};
constexpr fiscal::CodeRow<TFscSATEstadoOperacao> kEstado[] = {
    {"DESBLOQUEADO", TFscSATEstadoOperacao::opDESBLOQUEADO},
    {"BLOQUEIO_SEFAZ", TFscSATEstadoOperacao::opBLOQUEIO_SEFAZ},
    {"BLOQUEIO_CONTRIBUINTE", TFscSATEstadoOperacao::opBLOQUEIO_CONTRIBUINTE},
    {"BLOQUEIO_AUTONOMO", TFscSATEstadoOperacao::opBLOQUEIO_AUTONOMO},
    {"BLOQUEIO_DESATIVACAO", TFscSATEstadoOperacao::opBLOQUEIO_DESATIVACAO},
};

template <typename E, std::size_t N> QString textoDe(E valor, const fiscal::CodeRow<E> (&tabela)[N])
{
    for (const auto &linha : tabela)
        if (linha.value == valor)
            return QString::fromLatin1(linha.code);
    return QString();
}

} // namespace

QString MascaraCaptura(const QString &texto, const QRegularExpression &padrao, int grupo)
{
    QString r = texto;
    qsizetype de = 0;
    for (QRegularExpressionMatch m = padrao.match(r, de); m.hasMatch(); m = padrao.match(r, de)) {
        const qsizetype inicio = m.capturedStart(grupo);
        const qsizetype tamanho = m.capturedLength(grupo);
        r.replace(inicio, tamanho, QString(tamanho, QLatin1Char('*')));
        de = m.capturedEnd(0);
    }
    return r;
}

// ---- answer

void TFscSATResposta::Clear()
{
    m_retorno.clear();
    RetornoLst.clear();
    numeroSessao = 0;
    codigoDeRetorno = 0;
    codigoDeErro = 0;
    mensagemRetorno.clear();
    codigoSEFAZ = 0;
    mensagemSEFAZ.clear();
}

void TFscSATResposta::setRetornoStr(const QString &texto)
{
    Clear();
    m_retorno = texto;
    RetornoLst = texto.split(QLatin1Char('|'));
    const int n = int(RetornoLst.size());
    if (n > 1) {
        numeroSessao = inteiroOuZero(RetornoLst.at(0));
        codigoDeRetorno = inteiroOuZero(RetornoLst.at(1));
    }
    int p = 3;
    if (n >= 3 && quatroDigitos(RetornoLst.at(2).trimmed())) {
        codigoDeErro = RetornoLst.at(2).trimmed().toInt();
        p = 4;
    }
    if (n >= p + 2) {
        mensagemRetorno = RetornoLst.at(p - 1).trimmed();
        codigoSEFAZ = inteiroOuZero(RetornoLst.at(p));
        mensagemSEFAZ = RetornoLst.at(p + 1).trimmed();
    } else {
        mensagemRetorno = texto;
    }
}

// ---- status

QString TFscSATStatus::StatusLanToStr(TFscSATStatusLan valor)
{
    return valor == TFscSATStatusLan::lanCONECTADO ? QStringLiteral("CONECTADO")
                                                   : QStringLiteral("NAO_CONECTADO");
}

TFscSATStatusLan TFscSATStatus::StrToStatusLan(bool &ok, const QString &s)
{
    ok = true;
    return s.toUpper() == QLatin1String("CONECTADO") ? TFscSATStatusLan::lanCONECTADO
                                                     : TFscSATStatusLan::lanNAO_CONECTADO;
}

QString TFscSATStatus::NivelBateriaToStr(TFscSATNivelBateria valor)
{
    return textoDe(valor, kBateria);
}

TFscSATNivelBateria TFscSATStatus::StrToNivelBateria(bool &ok, const QString &s)
{
    return fiscal::TextoToEnum(ok, s, kBateria);
}

QString TFscSATStatus::EstadoOperacaoToStr(TFscSATEstadoOperacao valor)
{
    return textoDe(valor, kEstado);
}

TFscSATEstadoOperacao TFscSATStatus::StrToEstadoOperacao(bool &ok, const QString &s)
{
    return fiscal::TextoToEnum(ok, s, kEstado);
}

// ---- settings

void TFscSATConfig::setEhUTF8(bool valor)
{
    if (valor)
        PaginaDeCodigo = 65001;
    else if (PaginaDeCodigo == 65001)
        PaginaDeCodigo = 0;
}

void TFscSATConfig::Clear()
{
    emit_CNPJ.clear();
    emit_IE.clear();
    emit_IM.clear();
    emit_cRegTrib = fscCFe::TfscRegTrib::RTSimplesNacional;
    emit_cRegTribISSQN = fiscal::TfscRegTribISSQN::RTISSMicroempresaMunicipal;
    emit_indRatISSQN = fscCFe::TfscindRatISSQN::irSim;
    ide_CNPJ.clear();
    ide_numeroCaixa = 0;
    ide_tpAmb = fiscal::TfscTipoAmbiente::taHomologacao;
    infCFe_versaoDadosEnt = 0.07;
    PaginaDeCodigo = 0;
    ArqSchema.clear();
    XmlSignLib = fiscal::TSSLXmlSignLib::xsNone;
}

void TFscSATConfigArquivos::setSepararPorMes(bool valor)
{
    m_porMes = valor;
    if (!valor)
        m_porDia = false;
}

void TFscSATConfigArquivos::setSepararPorDia(bool valor)
{
    m_porDia = valor;
    if (valor)
        m_porMes = true;
}

void TFscSATConfigArquivos::Clear()
{
    SalvarCFe = SalvarCFeCanc = SalvarEnvio = false;
    SepararPorCNPJ = SepararPorModelo = SepararPorAno = false;
    m_porMes = m_porDia = false;
    m_pastaVenda.clear();
    m_pastaCanc.clear();
    m_pastaEnvio.clear();
    PrefixoArqCFe = QStringLiteral("AD");
    PrefixoArqCFeCanc = QStringLiteral("ADC");
}

QString TFscSATConfigArquivos::semSeparadorFinal(const QString &pasta)
{
    QString p = pasta.trimmed();
    while (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    return p;
}

QString TFscSATConfigArquivos::padrao(QString &pasta, const char *nome)
{
    if (pasta.isEmpty())
        pasta = platform::programFolder() + QLatin1Char('/') + QLatin1String(nome);
    return pasta;
}

QString TFscSATConfigArquivos::PastaCFeVenda()
{
    return padrao(m_pastaVenda, "Vendas");
}

QString TFscSATConfigArquivos::PastaCFeCancelamento()
{
    return padrao(m_pastaCanc, "Cancelamentos");
}

QString TFscSATConfigArquivos::PastaEnvio()
{
    return padrao(m_pastaEnvio, "Enviado");
}

QString TFscSATConfigArquivos::CalcPath(const QString &APath, const QString &CNPJ, platform::TDateTime Data)
{
    QString pasta = APath.isEmpty() ? PastaCFeVenda() : APath;
    const auto nivel = [&pasta](const QString &nome) {
        if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        pasta += nome;
    };
    QString cnpj = CNPJ;
    if (SepararPorCNPJ) {
        const auto digitos = [](const QString &t) {
            QString d;
            for (const QChar c : t)
                if (c.isDigit() && c.unicode() < 128)
                    d += c;
            return d;
        };
        cnpj = digitos(CNPJ);
        if (cnpj.isEmpty() && Dono.CNPJEmitente)
            cnpj = digitos(Dono.CNPJEmitente());
        if (!cnpj.isEmpty())
            nivel(cnpj);
    }
    if (SepararPorModelo)
        nivel(Dono.NomeModelo ? Dono.NomeModelo() : QStringLiteral("CFe"));
    if (SepararPorAno || m_porMes || m_porDia) {
        if (Data.isZero())
            Data = Dono.Agora ? platform::TDateTime::fromDateTime(Dono.Agora()) : platform::TDateTime::now();
        const QDate d = Data.date();
        const QString ano = QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
        const QString mes = QString::number(d.month()).rightJustified(2, QLatin1Char('0'));
        if (SepararPorAno)
            nivel(ano);
        if (m_porMes) {
            nivel(SepararPorAno ? mes : ano + mes);
            if (m_porDia)
                nivel(QString::number(d.day()).rightJustified(2, QLatin1Char('0')));
        }
    }
    if (Dono.OnCalcPath)
        Dono.OnCalcPath(pasta, cnpj, Data);
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

} // namespace tavil::pos::sat
