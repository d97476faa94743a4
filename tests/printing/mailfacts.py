"""Reads a received message with Python's e-mail parser and prints what the
tests check, as JSON:

    mailfacts.py MESSAGE.eml ATTACHMENT_OUT

Header values come decoded (RFC 2047); the body is the text part decoded in
its own character set; the attachment's bytes are written to ATTACHMENT_OUT.
"""

import email
import email.policy
import email.utils
import json
import sys


def main():
    with open(sys.argv[1], "rb") as f:
        raw = f.read()
    message = email.message_from_bytes(raw, policy=email.policy.default)
    sender_name, sender = email.utils.parseaddr(str(message["From"]))
    date = email.utils.parsedate_to_datetime(str(message["Date"]))
    text = attachment = None
    parts = 0
    for part in message.walk():
        if part.is_multipart():
            continue
        parts += 1
        if part.get_content_disposition() == "attachment":
            attachment = part
        elif part.get_content_type() == "text/plain":
            text = part
    facts = {
        "raw_ascii": all(b < 128 for b in raw),
        "header_names": list(message.keys()),
        "content_type": message.get_content_type(),
        "from_name": sender_name,
        "from": sender,
        "reply_to": str(message["Reply-To"]),
        "to": [a for _, a in email.utils.getaddresses([str(v) for v in message.get_all("To", [])])],
        "cc": [str(v) for v in message.get_all("Cc", [])],
        "subject": str(message["Subject"]),
        "receipt": str(message["Disposition-Notification-To"]),
        "x_priority": str(message["X-Priority"]),
        "importance": str(message["Importance"]),
        "date_epoch": date.timestamp(),
        "date_has_zone": date.tzinfo is not None,
        "message_id": str(message["Message-ID"] or ""),
        "body_charset": text.get_content_charset() if text else None,
        "body": text.get_content() if text else None,
        "parts": parts,
    }
    if attachment is not None:
        data = attachment.get_payload(decode=True)
        with open(sys.argv[2], "wb") as f:
            f.write(data)
        facts.update({
            "attachment_name": attachment.get_filename(),
            "attachment_type": attachment.get_content_type(),
            "attachment_charset": attachment.get_param("charset"),
            "attachment_description": str(attachment["Content-Description"]),
            "attachment_encoding": str(attachment["Content-Transfer-Encoding"]),
        })
    json.dump(facts, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
