// The answers of the TEF form: card payment (CRT), administrative menu (ADM), the receipt split and printing.
#include "shared/payments/tef/tef_processo.h"

#include <QFile>

#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/text/code_tables.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::shared::tef {

using platform::MessageKind;

namespace {

struct TextosResposta
{
    QString rede, codigoRede, nsu, finaliza, valor, data, hora, mensagem, codTransacao, autorizacao;
    QString comprovante, reduzido, cliente, estabelecimento;
    int linhas = 0, linhasReduzido = 0, linhasCliente = 0;
    bool temLinhas = false, temCancelamento = false;
};

int NumeroOu(const QString &texto, int padrao)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : padrao;
}

QString LinhaComprovante(const QString &linha)
{
    return linha.mid(10).remove(QLatin1Char('"')) + QLatin1Char('\r');
}

// Centavos as bare digits ("0" put in front).
Currency Centavos(const QString &texto)
{
    bool ok = false;
    const qint64 n = (QLatin1Char('0') + texto.trimmed()).toLongLong(&ok);
    return ok ? Currency::fromRaw(n * 100) : Currency();
}

Currency Decimal(const QString &texto)
{
    Currency c;
    return Currency::tryParse(texto.trimmed(), &c) ? c : Currency();
}

TDateTime DataDDMMYYYY(const QString &texto)
{
    const QDate d = QDate::fromString(texto.trimmed().left(8), QStringLiteral("ddMMyyyy"));
    return d.isValid() ? TDateTime::fromDate(d) : TDateTime();
}

// The receipt: the reduced, customer or base text first, two LF and the establishment copy.
QString MontaComprovante(const TextosResposta &t, bool usaReduzido, int &linhas)
{
    const bool blank = t.reduzido.trimmed().isEmpty() && t.cliente.trimmed().isEmpty() &&
                       t.estabelecimento.trimmed().isEmpty();
    if (blank) {
        linhas = t.linhas;
        return t.comprovante;
    }
    const QString reduzido = usaReduzido ? t.reduzido : QString();
    QString primeira;
    if (!reduzido.trimmed().isEmpty()) {
        primeira = reduzido;
        linhas = t.linhasReduzido;
    } else if (!t.cliente.trimmed().isEmpty()) {
        primeira = t.cliente;
        linhas = t.linhasCliente;
    } else {
        primeira = t.comprovante;
        linhas = t.linhas;
    }
    ++linhas;
    return primeira + QStringLiteral("\n\n") +
           (t.estabelecimento.trimmed().isEmpty() ? t.comprovante : t.estabelecimento);
}

} // namespace

void TProcessoTEF::DivideComprovante(const QString &comprovante, int linhas, QString &primeira,
                                     QString &segunda)
{
    primeira.clear();
    segunda.clear();
    int crs = 0;
    for (QChar c : comprovante) {
        if (crs < linhas) {
            primeira += c;
            if (c == QLatin1Char('\r'))
                ++crs;
        } else
            segunda += c;
    }
}

void TProcessoTEF::ProcessaRespostaCRT(TResposta_TEF &r, Currency valor)
{
    r = TResposta_TEF();
    if (!QFile::exists(ArquivoResposta())) {
        shared::MostraMensagem(QStringLiteral("O arquivo ") + m_pastaResp + m_nomeReq +
                                   QStringLiteral(" não foi encontrado"),
                               MessageKind::Information);
        return;
    }
    r.Result = true;
    const bool sitef = TipoTef == QLatin1String("sitef"), dial = TipoTef == QLatin1String("tefdial");
    TextosResposta t;
    QString saque, cobrado, pix504, pix521, pix702, desconto, bandeira40;
    for (const QString &linha : LeResposta()) {
        const QString chave = linha.left(7), grupo = linha.left(3), valorLinha = linha.mid(9).trimmed();
        if (chave == QLatin1String("740-000")) {
            r.TEF_Bin = linha.mid(10, 6).trimmed();
            r.TEF_CartaoCodigo = linha.mid(20, 4).trimmed();
        } else if (chave == QLatin1String("003-000"))
            t.valor = valorLinha;
        else if (chave == QLatin1String("010-000"))
            t.rede = valorLinha;
        else if (chave == QLatin1String("010-001"))
            t.codigoRede = valorLinha;
        else if (chave == QLatin1String("011-000"))
            t.codTransacao = valorLinha;
        else if (chave == QLatin1String("012-000"))
            t.nsu = valorLinha;
        else if (chave == QLatin1String("013-000"))
            t.autorizacao = valorLinha;
        else if (chave == QLatin1String("018-000"))
            r.Num_Parcelas = NumeroOu(QLatin1Char('0') + valorLinha, 0);
        else if (chave == QLatin1String("022-000"))
            t.data = valorLinha;
        else if (chave == QLatin1String("023-000"))
            t.hora = valorLinha;
        else if (chave == QLatin1String("027-000"))
            t.finaliza = valorLinha;
        else if (chave == QLatin1String("028-000"))
            t.linhas = NumeroOu(valorLinha, 1000);
        else if (grupo == QLatin1String("029")) {
            t.comprovante += LinhaComprovante(linha);
            t.temLinhas = true;
        } else if (grupo == QLatin1String("030"))
            t.mensagem = linha.mid(10).remove(QLatin1Char('"'));
        else if (chave == QLatin1String("040-000"))
            bandeira40 = valorLinha;
        else if (chave == QLatin1String("710-000"))
            t.linhasReduzido = NumeroOu(valorLinha, 0);
        else if (chave == QLatin1String("712-000"))
            t.linhasCliente = NumeroOu(valorLinha, 0);
        else if (grupo == QLatin1String("711"))
            t.reduzido += LinhaComprovante(linha);
        else if (grupo == QLatin1String("713"))
            t.cliente += LinhaComprovante(linha);
        else if (grupo == QLatin1String("715"))
            t.estabelecimento += LinhaComprovante(linha);
        else if (sitef && grupo == QLatin1String("019")) {
            if (TipoFormaPagamento(t.codTransacao) == 4)
                r.Dt_Debito_PreDatado =
                    chave == QLatin1String("019-001") ? DataDDMMYYYY(valorLinha) : TDateTime();
        } else if (sitef && chave == QLatin1String("200-000"))
            saque = valorLinha;
        else if (sitef && chave == QLatin1String("210-081"))
            cobrado = valorLinha;
        else if (sitef && chave == QLatin1String("504-001"))
            pix504 = valorLinha;
        else if (sitef && chave == QLatin1String("521-001"))
            pix521 = valorLinha;
        else if (sitef && chave == QLatin1String("702-001"))
            pix702 = valorLinha;
        else if (dial && chave == QLatin1String("024-000")) {
            if (TipoFormaPagamento(t.codTransacao) == 4)
                r.Dt_Debito_PreDatado = DataDDMMYYYY(valorLinha);
        } else if (!sitef && chave == QLatin1String("708-000"))
            saque = valorLinha;
        else if (!sitef && chave == QLatin1String("709-000"))
            desconto = valorLinha;
    }
    r.Bandeira = bandeira40.isEmpty() ? t.rede : bandeira40;
    r.Cod_Transacao = t.codTransacao;
    r.Cod_Autorizacao = t.autorizacao;

    if (!t.mensagem.trimmed().isEmpty()) {
        MostraMensagem(t.mensagem);
        EsperaSegundos(3);
    }
    if (!t.temLinhas) {
        r.Result = false;
        MostraErro(t.mensagem, int(MessageKind::Warning));
        return;
    }
    r.Adm = t.codigoRede.isEmpty() ? t.rede : NomeRedeTEF(t.codigoRede);
    const bool pix = sitef && t.codTransacao == QLatin1String("220");
    if (pix && !pix504.isEmpty()) {
        r.Adm = pix504;
        r.Bandeira = NomeRedeTEF(t.rede);
    }
    r.Portador = t.rede;
    r.Finalizacao = t.finaliza;
    r.ValorTot = t.valor;
    r.Data = t.data;
    r.Hora = t.hora;
    r.Num_Transacao = t.nsu;
    if (pix && (!pix521.isEmpty() || !pix702.isEmpty())) {
        r.CodAut_PIX = pix521.isEmpty() ? pix702 : pix521;
        r.Num_Transacao.clear();
    }
    if (!sitef) {
        r.TEF_Saque = Centavos(saque);
        const Currency d = Centavos(desconto);
        if (d > Currency())
            r.TEF_Desc_Premia = d;
    } else {
        r.TEF_Saque = saque.contains(QLatin1Char(',')) ? Decimal(saque) : Centavos(saque);
        const Currency c = Decimal(cobrado);
        if (c > Currency())
            r.TEF_Desc_Premia = valor - c;
    }
    r.ID_FormaPag = TipoFormaPagamento(r.Cod_Transacao);

    bool reduzido = true;
    if (m_conexao) {
        const QString p = LeParametro(*m_conexao, QStringLiteral("NFCE_TEF_REDUZIDO")).trimmed();
        bool ok = false;
        const int n = p.toInt(&ok);
        reduzido = !ok || n != 0; // absent or unreadable: on
    }
    int linhas = 0;
    const QString comprovante = MontaComprovante(t, reduzido, linhas);
    DivideComprovante(comprovante, linhas, r.PrimeiraVia, r.SegundaVia);

    if (!dial || Ultimo_Cartao)
        AdicionaTransacaoArquivoTEF(t.rede, r.Num_Transacao, t.finaliza, t.valor, t.autorizacao, t.data,
                                    t.hora, QStringLiteral("true"), false);
    else {
        EnviaCNF(t.rede, t.nsu, t.finaliza);
        AdicionaTransacaoArquivoTEF(t.rede, r.Num_Transacao, t.finaliza, t.valor, t.autorizacao, t.data,
                                    t.hora, QStringLiteral("false"), false);
        GravaArquivoLocal(r.Num_Transacao + QStringLiteral(".kv"), r.SegundaVia);
    }
}

void TProcessoTEF::ProcessaRespostaADM()
{
    const bool dial = TipoTef == QLatin1String("tefdial");
    TextosResposta t;
    for (const QString &linha : LeResposta()) {
        const QString chave = linha.left(7), grupo = linha.left(3), valorLinha = linha.mid(9).trimmed();
        if (chave == QLatin1String("010-000"))
            t.rede = valorLinha;
        else if (chave == QLatin1String("012-000"))
            t.nsu = valorLinha;
        else if (chave == QLatin1String("025-000"))
            t.temCancelamento = true;
        else if (chave == QLatin1String("027-000"))
            t.finaliza = valorLinha;
        else if (chave == QLatin1String("028-000"))
            t.linhas = NumeroOu(valorLinha, 500);
        else if (grupo == QLatin1String("029")) {
            t.comprovante += LinhaComprovante(linha);
            t.temLinhas = true;
        } else if (grupo == QLatin1String("030"))
            t.mensagem = linha.mid(10).remove(QLatin1Char('"'));
        else if (dial && chave == QLatin1String("710-000"))
            t.linhasReduzido = NumeroOu(valorLinha, 0);
        else if (dial && chave == QLatin1String("712-000"))
            t.linhasCliente = NumeroOu(valorLinha, 0);
        else if (dial && grupo == QLatin1String("711"))
            t.reduzido += LinhaComprovante(linha);
        else if (dial && grupo == QLatin1String("713"))
            t.cliente += LinhaComprovante(linha);
        else if (dial && grupo == QLatin1String("715"))
            t.estabelecimento += LinhaComprovante(linha);
    }
    if (!t.temLinhas) {
        if (!t.mensagem.trimmed().isEmpty())
            MostraErro(t.mensagem, int(MessageKind::Warning));
        return;
    }
    MostraMensagem(QStringLiteral("Imprimindo - ") + t.mensagem);
    // The administrative receipt takes the reduced copy whenever the client sends one: the setting of the
    // reduced card receipt is not asked here.
    int linhas = 0;
    const QString comprovante = MontaComprovante(t, true, linhas);
    QString primeira, segunda;
    DivideComprovante(comprovante, linhas, primeira, segunda);
    const bool impresso = Imprime_Vinculado ? ImprimeVinculado(primeira, segunda) : true;
    MostraMensagem(QStringLiteral("Aguarde..."));
    TEFAtivoAteResponder();
    if (impresso)
        EnviaCNF(t.rede, t.nsu, t.finaliza);
    else if (t.temCancelamento) {
        EnviaCNF(t.rede, t.nsu, t.finaliza);
        shared::MostraMensagem(
            QStringLiteral("Transação TEF confirmada.\rFavor reimprimir o último comprovante."),
            MessageKind::Information);
    }
}

QString TProcessoTEF::TextoVinculado(QString texto, bool mini58mm)
{
    if (mini58mm)
        while (texto.contains(QLatin1String("  ")))
            texto.replace(QLatin1String("  "), QLatin1String(" "));
    texto.remove(QLatin1String("[SALDODISP]"));
    texto.replace(QLatin1String("[ C O M P R O V A N T E ]"), QLatin1String("C O M P R O V A N T E"));
    texto.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return texto;
}

int TProcessoTEF::PerguntaImpressao()
{
    if (m_ganchos.perguntaImpressao)
        return m_ganchos.perguntaImpressao();
    const int r = CaixaMensagem(QStringLiteral("O cupom TEF foi impresso corretamente?"),
                                QStringLiteral("TEF"), platform::MbYesNoCancel | platform::MbIconQuestion);
    return r == platform::AnswerYes ? 0 : (r == platform::AnswerNo ? 1 : 2);
}

bool TProcessoTEF::ImprimeVinculado(const QString &sPrimeiraVia, const QString &sSegundaVia)
{
    if (sPrimeiraVia.trimmed().isEmpty() && sSegundaVia.trimmed().isEmpty())
        return true;
    BloqueiaEntrada(true);
    const bool mini58 = FsArqIni.isEmpty() ||
                        LeParametroIni(FsArqIni, QStringLiteral("NFCE"), QStringLiteral("MINIIMPRESSORA58MM"),
                                       platform::ftString, QStringLiteral("S"))
                                .toString() == QLatin1String("S");
    auto imprime = [&] {
        bool ok = true;
        if (m_ganchos.imprime) {
            ok = m_ganchos.imprime(QStringLiteral("Impressão Comprovante Vinculado Via 1"),
                                   TextoVinculado(sPrimeiraVia, mini58), mini58);
            if (!sSegundaVia.trimmed().isEmpty())
                ok = m_ganchos.imprime(QStringLiteral("Impressão Comprovante Vinculado Via 2"),
                                       TextoVinculado(sSegundaVia, mini58), mini58) &&
                     ok;
        }
        EsperaSegundos(7);
        BloqueiaEntrada(false);
        return ok;
    };
    imprime();
    if (TipoTef != QLatin1String("sitef"))
        return true;
    for (;;) {
        const int resposta = PerguntaImpressao();
        if (resposta == 0)
            return true;
        if (resposta == 1 && m_ganchos.senhaSupervisor && m_ganchos.senhaSupervisor())
            return false;
        BloqueiaEntrada(true);
        MostraMensagem(QStringLiteral("Aguarde - Imprimindo"));
        imprime();
    }
}

QString TProcessoTEF::LinhaSoftwareHouse()
{
    if (TipoTef != QLatin1String("sitef"))
        return QString();
    QString cnpj, softhouse;
    if (m_conexao) {
        try {
            platform::db::Query q(*m_conexao, QStringLiteral("select cnpj from tb_emitente"));
            q.open();
            if (!q.eof())
                cnpj = q.field(0).asString();
        } catch (const std::exception &) {
            cnpj.clear();
        }
        softhouse = LeParametroFuncionario(*m_conexao, QStringLiteral("TEF_CNPJ_SOFTHOUSE"), 0);
    }
    return QStringLiteral("565-008 = 1=") + ApenasNumeros(cnpj) + QStringLiteral(";2=") +
           ApenasNumeros(softhouse);
}

} // namespace tavil::shared::tef
