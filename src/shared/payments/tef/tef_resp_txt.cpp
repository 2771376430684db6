#include "shared/payments/tef/tef_resp_txt.h"

#include <bitset>

namespace tavil::shared::tef {

void TFscTEFDResp::SetOrdemPagamento(int ordem)
{
    m_ordemPagamento = ordem;
    Conteudo.GravaInformacao(899, 3, QString::number(ordem));
}

void TFscTEFDResp::SetIndiceFPG_ECF(const QString &indice)
{
    m_indiceFPG = indice;
    Conteudo.GravaInformacao(899, 2, indice);
}

// The gestor kind is carried across the clearing, while payment order and index go back to 0 and
// empty.
void TFscTEFDResp::Clear()
{
    const TFscTEFDTipo tipo = TipoGP;
    TFscTEFResp::Clear();
    TipoGP = tipo;
    m_ordemPagamento = 0;
    m_indiceFPG.clear();
}

// The fields of this class are copied only from a source that also has them; with a plain
// TFscTEFResp only the base Assign runs.
void TFscTEFDResp::Assign(const TFscTEFResp &origem)
{
    if (const auto *d = dynamic_cast<const TFscTEFDResp *>(&origem)) {
        TipoGP = d->TipoGP;
        m_ordemPagamento = d->m_ordemPagamento;
        m_indiceFPG = d->m_indiceFPG;
    }
    TFscTEFResp::Assign(origem);
}

// Reads back what SetIndiceFPG_ECF and SetOrdemPagamento wrote; every other line goes to the base
// class.
void TFscTEFDResp::ProcessarTipoInterno(const TFscTEFLinha &linha)
{
    if (linha.Identificacao == 899 && linha.Sequencia == 2)
        m_indiceFPG = linha.Informacao.AsString();
    else if (linha.Identificacao == 899 && linha.Sequencia == 3)
        m_ordemPagamento = linha.Informacao.AsInteger();
    else
        TFscTEFResp::ProcessarTipoInterno(linha);
}

bool TFscTEFDRespTXT::GetTransacaoAprovada() const
{
    const QString s = StatusTransacao.trimmed();
    bool ok = false;
    const int n = s.toInt(&ok);
    // "00" or " 0 " reads as 0 and approves; an empty status fails the conversion, so ok stays
    // false and it does not.
    return (ok && n == 0) || s.compare(QLatin1String("P1"), Qt::CaseInsensitive) == 0;
}

// Takes at most one quote from each end, so inner quotes stay. A text that is a single quote
// becomes empty in the first step, and the second then finds nothing.
QString TFscTEFDRespTXT::RemoverAspas(const QString &linha)
{
    QString r = linha;
    if (r.startsWith(QLatin1Char('"')))
        r.remove(0, 1);
    if (r.endsWith(QLatin1Char('"')))
        r.chop(1);
    return r;
}

// Works in three stages: the loop maps the lines, the counts are checked, then copies, instalments
// and operation type are derived. A property set only inside the loop keeps its earlier value when
// its line is absent.
void TFscTEFDRespTXT::ConteudoToProperty()
{
    DataHoraTransacaoComprovante = TDateTime();
    ValorRecusado.clear();
    ImagemComprovante1aVia.clear();
    ImagemComprovante2aVia.clear();
    bool temParcelas = false;
    // The receipt lines present: distinct sequences, three digits each (at most 999).
    std::bitset<1000> sequenciasComprovante;
    // Date and time come in separate lines, 022 and 023, in either order, so they are held here
    // and joined after the loop.
    TDateTime dataComprovante, horaComprovante;

    for (int i = 0; i < Conteudo.Count(); ++i) {
        const TFscTEFLinha &l = Conteudo.Linha(i);
        const TFscTEFInformacao &v = l.Informacao;
        const int id = l.Identificacao, seq = l.Sequencia;
        const QString texto = v.AsString();
        // Lines with a sequence other than 0 are caught before the switch, which looks at the id
        // alone: 010-001 is the CNPJ, while 010-000 is Rede.
        if (id == 10 && seq == 1) {
            NFCeSAT.CNPJCredenciadora = texto;
            continue;
        }
        if (id == 10 && seq == 4) {
            BIN = texto;
            continue;
        }
        if (id == 10 && seq == 5) {
            NFCeSAT.UltimosQuatroDigitos = texto;
            continue;
        }
        // Instalments are read by number after the loop. Only a 019 line raises the flag, so 020
        // or 021 lines alone produce no instalments.
        if (id == 19 || id == 20 || id == 21) {
            if (id == 19)
                temParcelas = true;
            continue;
        }
        if (id == 29) {
            // The range check keeps set() from throwing on a position outside the bitset. A
            // repeated sequence sets the same bit and counts once.
            if (seq > 0 && seq < 1000)
                sequenciasComprovante.set(size_t(seq));
            continue; // receipt lines, taken below
        }
        if (id == 300 && seq == 1) {
            NFCeSAT.DataExpiracao = texto;
            continue;
        }
        if (id == 300 && seq == 2) {
            NFCeSAT.DonoCartao = texto;
            continue;
        }
        if (id == 565 && seq == 10) {
            bool ok = false;
            // The third and fourth characters give the length of the document that follows:
            // "0203ABC" has "03" there, so three characters from the fifth on are taken, "ABC".
            // When they are not a number, two characters are taken.
            int tam = texto.mid(2, 2).toInt(&ok);
            if (!ok)
                tam = 2;
            DocumentoPessoa = texto.mid(4, tam);
            continue;
        }
        if (id == 999 && seq == 999) {
            Trailer = texto;
            continue;
        }
        // Keeps a line such as 002-001 from overwriting the property of 002-000 in the switch.
        if (seq != 0) {
            ProcessarTipoInterno(l);
            continue;
        }
        switch (id) {
        case 0:
            Header = texto;
            break;
        case 1:
            ID = v.AsInteger();
            break;
        case 2:
            DocumentoVinculado = texto;
            break;
        case 3:
            ValorTotal = ValorDaLinha(l);
            break;
        case 4:
            Moeda = v.AsInteger();
            break;
        case 5:
            CMC7 = texto;
            break;
        case 6:
            // at(0) needs a non-empty text, so an empty line gives a blank.
            TipoPessoa = texto.isEmpty() ? QLatin1Char(' ') : texto.at(0);
            break;
        case 7:
            DocumentoPessoa = texto;
            break;
        case 8:
            DataCheque = v.AsDate();
            break;
        case 9:
            StatusTransacao = texto;
            break;
        case 10:
            Rede = texto;
            break;
        case 11:
            TipoTransacao = v.AsInteger();
            break;
        case 12:
            NSU = texto.trimmed();
            break;
        case 13:
            CodigoAutorizacaoTransacao = texto.trimmed();
            break;
        case 14:
            NumeroLoteTransacao = v.AsInt64();
            break;
        case 15:
            DataHoraTransacaoHost = v.AsTimeStampSQL();
            break;
        case 16:
            DataHoraTransacaoLocal = v.AsTimeStampSQL();
            break;
        case 17:
            TipoParcelamento = v.AsInteger();
            // 0 gives parcLoja, 1 gives parcADM and any other value parcNenhum. Transaction type
            // 40 overrides this at the end of the method.
            ParceladoPor = TipoParcelamento == 0 ? parcLoja : (TipoParcelamento == 1 ? parcADM : parcNenhum);
            break;
        case 18:
            QtdParcelas = v.AsInteger();
            break;
        case 22:
            dataComprovante = v.AsDate();
            break;
        case 23:
            horaComprovante = v.AsTime();
            break;
        case 24:
            DataPreDatado = v.AsDate();
            break;
        case 25:
            NSUTransacaoCancelada = texto;
            break;
        case 26:
            DataHoraTransacaoCancelada = v.AsTimeStampSQL();
            break;
        case 27:
            Finalizacao = texto;
            break;
        case 28:
            QtdLinhasComprovante = v.AsInteger();
            break;
        case 30:
            TextoEspecialOperador = texto;
            break;
        case 31:
            TextoEspecialCliente = texto;
            break;
        case 32:
            Autenticacao = texto;
            break;
        case 33:
            Banco = texto;
            break;
        case 34:
            Agencia = texto;
            break;
        case 35:
            AgenciaDC = texto;
            break;
        case 36:
            Conta = texto;
            break;
        case 37:
            ContaDC = texto;
            break;
        case 38:
            Cheque = texto;
            break;
        case 39:
            ChequeDC = texto;
            break;
        case 40:
            NomeAdministradora = texto;
            break;
        case 131:
            Instituicao = texto;
            break;
        case 132:
            CodigoBandeiraPadrao = texto;
            break;
        // BIN, the CNPJ and the person's document each have two sources: 136-000 or 010-004,
        // 600-000 or 010-001, 007-000 or 565-010. The line that comes later in the content wins.
        case 136:
            BIN = texto;
            break;
        case 600:
            NFCeSAT.CNPJCredenciadora = texto;
            break;
        case 601:
            NFCeSAT.Bandeira = texto;
            break;
        case 602:
            NFCeSAT.Autorizacao = texto;
            break;
        case 603:
            NFCeSAT.CodCredenciadora = texto;
            break;
        default:
            ProcessarTipoInterno(l);
            break;
        }
    }
    DataHoraTransacaoComprovante = TDateTime(dataComprovante.value() + horaComprovante.value());

    // the counts are bounded by what the answer holds: a larger one refuses it (nothing is printed or kept)
    Recusa.clear();
    const int linhasComprovante = int(sequenciasComprovante.count());
    // With 30 lines announced and 28 distinct ones present the answer is refused, and the count of
    // 0 then leaves both copies empty and Confirmar false. Announcing fewer than are present is
    // accepted, since the surplus forms the second copy.
    if (QtdLinhasComprovante > linhasComprovante) {
        Recusa =
            QStringLiteral("Resposta do TEF recusada: %1 linhas de comprovante anunciadas (028-000) e %2 "
                           "presentes (029).")
                .arg(QtdLinhasComprovante)
                .arg(linhasComprovante);
        QtdLinhasComprovante = 0;
    }
    // Has to come before the instalment loop, which takes QtdParcelas as its bound.
    RecusaParcelasAlemDoMaximo(QStringLiteral("018-000"));

    if (QtdLinhasComprovante > 0) {
        for (int n = 1; n <= QtdLinhasComprovante; ++n)
            ImagemComprovante1aVia << RemoverAspas(Conteudo.LeInformacao(29, n).AsString());
        for (int n = QtdLinhasComprovante + 1; n < 1000 && Conteudo.TemLinha(29, n); ++n)
            ImagemComprovante2aVia << RemoverAspas(Conteudo.LeInformacao(29, n).AsString().trimmed());
        if (ImagemComprovante2aVia.isEmpty())
            ImagemComprovante2aVia = ImagemComprovante1aVia;
    }
    Confirmar = QtdLinhasComprovante > 0;
    // Narrower than GetTransacaoAprovada: the text must be exactly "0", so "P1" approves the
    // transaction but leaves Sucesso false.
    Sucesso = StatusTransacao == QLatin1String("0");

    Parcelas.clear();
    // Lines with the same sequence belong together: 019-002, 020-002 and 021-002 make up the
    // second instalment.
    if (temParcelas)
        for (int n = 1; n <= QtdParcelas; ++n) {
            TFscTEFRespParcela p;
            p.Vencimento = Conteudo.LeInformacao(19, n).AsDate();
            p.Valor = ValorDaLinha(Conteudo.LeInformacao(20, n), MontaChaveLinhaTEF(20, n));
            p.NSUParcela = Conteudo.LeInformacao(21, n).AsString();
            Parcelas.push_back(p);
        }

    // The debit or credit flag and the operation type are decided separately: 22 gives Debito with
    // opParcelado, 12 gives Credito with opParcelado, and a type in none of the lists gives
    // neither flag and opOutras.
    const int t = TipoTransacao;
    Debito = (t >= 20 && t <= 25) || t == 40;
    Credito = t >= 10 && t <= 12;
    if (t == 10 || t == 20 || t == 23)
        TipoOperacao = opAvista;
    else if (t == 11 || t == 12 || t == 22)
        TipoOperacao = opParcelado;
    else if (t == 21 || t == 24 || t == 25) {
        TipoOperacao = opPreDatado;
        DataPreDatado = Conteudo.LeInformacao(24, 0).AsDate();
    } else if (t == 40) {
        TipoOperacao = opParcelado;
        ParceladoPor = parcADM;
    } else
        TipoOperacao = opOutras;
    // Runs last, after the total and the instalment values have gone through ValorDaLinha.
    RecusaValorDaLinha();
}

} // namespace tavil::shared::tef
